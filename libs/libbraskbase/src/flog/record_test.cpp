/*
 * Checks what a record carries and when it is delivered. Each factory sets the level and names its
 * hook as the sink, and null file and function texts become "unknown". Message pieces join in
 * order and fields keep the order they were added. The timestamp is taken when the statement
 * starts, a record with no sink goes nowhere, and an exception from a hook is contained. Booleans
 * and null text pointers have their own readable forms.
 */
#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/field_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>

using testing_support::capture_hook;
using testing_support::keysAndValues;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

TEST(FlogRecord, FactoriesSetLevelAndSink)
{
    capture_hook hook;
    // A threshold of -100 lets every level through, including debug (0) and the out-of-enum 7.
    hook.set_level(-100);
    hook.debug("f.cpp", 1, "fn");
    hook.info("f.cpp", 2, "fn");
    hook.warning("f.cpp", 3, "fn");
    hook.error("f.cpp", 4, "fn");
    // Levels are stored as plain numbers, so 7 is carried through unchanged.
    hook.log(static_cast<flog::level>(7), "f.cpp", 5, "fn");

    ASSERT_EQ(hook.records->size(), 5u);
    const std::int32_t expected[] = {0, 1, 2, 3, 7};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*hook.records)[i].level, expected[i]);
        EXPECT_EQ((*hook.records)[i].sink, &hook);
        EXPECT_EQ((*hook.records)[i].line, static_cast<std::int32_t>(i + 1));
    }
}

TEST(FlogRecord, MissingFileAndFunctionReadUnknown)
{
    capture_hook hook;
    hook.info(nullptr, 3, nullptr);
    ASSERT_EQ(hook.records->size(), 1u);
    EXPECT_EQ(hook.records->front().file, "unknown");
    EXPECT_THAT(keysAndValues(hook.records->front().fields), ElementsAre(Pair("func", "unknown")));
}

TEST(FlogRecord, EmptyRecordIsStillDelivered)
{
    capture_hook hook;
    // Nothing is streamed, yet the destructor still delivers the record, with an empty message and
    // only the func field.
    hook.info("f.cpp", 1, "ns::fn");
    ASSERT_EQ(hook.records->size(), 1u);
    EXPECT_EQ(hook.records->front().message, "");
    EXPECT_THAT(keysAndValues(hook.records->front().fields), ElementsAre(Pair("func", "ns::fn")));
}

TEST(FlogRecord, MessagePiecesJoinAndFieldsKeepAddOrder)
{
    capture_hook hook;
    // Fields go into the list in call order, between message pieces too. The duplicate key "a" is
    // kept rather than merged.
    hook.info("f.cpp", 1, "fn").add(flog::field("a", 1)) << "one" << ' ' << flog::field("b", 2) << "two"
                                                           << flog::field("a", 3);
    ASSERT_EQ(hook.records->size(), 1u);
    EXPECT_EQ(hook.records->front().message, "one two");
    EXPECT_THAT(keysAndValues(hook.records->front().fields),
                ElementsAre(Pair("func", "fn"), Pair("a", "1"), Pair("b", "2"), Pair("a", "3")));
}

TEST(FlogRecord, AddTakesTheFieldOver)
{
    capture_hook hook;
    flog::field f("key", "value");
    // add takes an rvalue and moves it into the record's field list, leaving the local field empty
    // as the checks expect.
    hook.info("f.cpp", 1, "fn").add(std::move(f));
    EXPECT_EQ(f.key, "");
    EXPECT_EQ(f.value, "");
    EXPECT_EQ(hook.records->front().value("key"), "value");
}

TEST(FlogRecord, RecordWithoutSinkCallsNobody)
{
    capture_hook hook;
    {
        // With a null sink the destructor returns before any write.
        flog::record r("f.cpp", 1, "fn", flog::level::error, nullptr);
        r << "dropped";
    }
    EXPECT_TRUE(hook.records->empty());
}

struct slowValue {
    std::int64_t* renderedAt;
};

// Notes the time each time the value is rendered, to compare with the record's timestamp.
std::ostream& operator<<(std::ostream& os, const slowValue& v)
{
    using ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    *v.renderedAt = std::chrono::duration_cast<ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    return os << "slow";
}

TEST(FlogRecord, TimestampIsTakenWhenTheStatementBegins)
{
    using ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    capture_hook hook;
    const std::int64_t before =
        std::chrono::duration_cast<ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::int64_t renderedAt = 0;
    hook.info("f.cpp", 1, "fn") << flog::field("v", slowValue{&renderedAt}) << flog::field("w", slowValue{&renderedAt});
    ASSERT_EQ(hook.records->size(), 1u);
    // The constructor takes the timestamp before either field is rendered, so it lies between the
    // test's start and the last rendering.
    EXPECT_GE(hook.records->front().timestamp, before);
    EXPECT_LE(hook.records->front().timestamp, renderedAt);
}

TEST(FlogRecord, ExceptionFromAHookIsContained)
{
    struct throwing_hook : flog::output_hook {
        int calls = 0;
        void write(const flog::record&) override
        {
            ++calls;
            // std::bad_alloc stands for exhausted memory. record's destructor catches it, so the
            // second statement still runs and the hook is called twice.
            throw std::bad_alloc();
        }
    } hook;
    hook.info("f.cpp", 1, "fn") << "first";
    hook.info("f.cpp", 2, "fn") << "second";
    EXPECT_EQ(hook.calls, 2);
}

TEST(FlogRecord, BooleansInMessagesReadAsWords)
{
    capture_hook hook;
    // The record constructor sets boolalpha, and the hook's constructor installed the yes/no
    // names, so the message is expected to read "yes/no".
    hook.info("f.cpp", 1, "fn") << true << '/' << false;
    EXPECT_EQ(hook.records->front().message, "yes/no");
}

TEST(FlogRecord, NullTextInAMessageReadsNullptrAndTheMessageGoesOn)
{
    capture_hook hook;
    // Null char pointers are written as "nullptr" instead of being streamed, so the stream does
    // not fail and " c 7" still follows.
    hook.info("f.cpp", 1, "fn") << "a " << static_cast<char*>(nullptr) << " b " << static_cast<const char*>(nullptr)
                                << " c " << 7;
    EXPECT_EQ(hook.records->front().message, "a nullptr b nullptr c 7");
}

} // namespace
