/*
 * Tests flog::exception: the order of its fields, "unknown" for a null function and the padded
 * upper-case address, that a move takes only the fields, that an exception built and thrown in one
 * expression keeps its added field, and how record::add_exception merges one into an error record
 * that capture_hook collects.
 */
#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/field_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing_support::capture_hook;
using testing_support::keysAndValues;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

TEST(FlogException, CarriesPlaceMessageAndFieldsInOrder)
{
    const flog::exception e = flog::exception("thrower.cpp", 42, "ns::thrower", nullptr, "it broke")
                                  .add(flog::field("filename", "a.log"));
    EXPECT_STREQ(e.what(), "it broke");
    EXPECT_STREQ(e.file, "thrower.cpp");
    EXPECT_EQ(e.line, 42);
    EXPECT_THAT(keysAndValues(e.fields), ElementsAre(Pair("func", "ns::thrower"), Pair("obj", "0000000000000000"),
                                                     Pair("filename", "a.log")));
}

TEST(FlogException, NullFunctionReadsUnknownAndObjectIsSixteenUpperHexDigits)
{
    // 0x1F2A4B3C8D0 has eleven hex digits, so five zeros pad it to sixteen.
    const flog::exception e("t.cpp", 1, nullptr, reinterpret_cast<const void*>(0x1F2A4B3C8D0), "m");
    EXPECT_THAT(keysAndValues(e.fields), ElementsAre(Pair("func", "unknown"), Pair("obj", "000001F2A4B3C8D0")));
}

TEST(FlogException, MoveTakesFieldsAndCopyDuplicatesThem)
{
    flog::exception source("t.cpp", 1, "fn", nullptr, "message");
    const flog::exception copy(source);
    EXPECT_EQ(keysAndValues(copy.fields), keysAndValues(source.fields));

    const flog::exception moved(std::move(source));
    // The move copies message, file and line, so these still read on the source; only its fields
    // are gone.
    EXPECT_TRUE(source.fields.empty());
    EXPECT_STREQ(source.what(), "message");
    EXPECT_STREQ(source.file, "t.cpp");
    EXPECT_EQ(keysAndValues(moved.fields), keysAndValues(copy.fields));
}

TEST(FlogException, ThrownInOneExpressionArrivesWhole)
{
    try {
        throw flog::exception("t.cpp", 5, "fn", nullptr, "failed").add(flog::field("k", "v"));
    } catch (const flog::exception& e) {
        EXPECT_THAT(keysAndValues(e.fields),
                    ElementsAre(Pair("func", "fn"), Pair("obj", "0000000000000000"), Pair("k", "v")));
    }
}

TEST(FlogException, MergeIntoAnEmptyErrorRecord)
{
    capture_hook hook;
    flog::exception e = flog::exception("thrower.cpp", 42, "thrower", nullptr, "failed to open log file")
                            .add(flog::field("filename", "x.log"));
    hook.error("catcher.cpp", 7, "main").add_exception(e);

    ASSERT_EQ(hook.records->size(), 1u);
    const auto& r = hook.records->front();
    EXPECT_EQ(r.message, "failed to open log file");
    EXPECT_EQ(r.level, flog::level::error);
    EXPECT_EQ(r.file, "thrower.cpp");
    EXPECT_EQ(r.line, 42);
    // The catcher's own func field comes first, then the exception's fields in order; message,
    // file and line are taken from the exception instead of the catcher's place.
    EXPECT_THAT(keysAndValues(r.fields), ElementsAre(Pair("func", "main"), Pair("func", "thrower"),
                                                     Pair("obj", "0000000000000000"), Pair("filename", "x.log")));
    // Merging moves the fields out of the exception but leaves its message.
    EXPECT_TRUE(e.fields.empty());
    EXPECT_STREQ(e.what(), "failed to open log file");
}

TEST(FlogException, MergeAppendsWithoutSeparatorAndASecondMergeAddsNoFields)
{
    capture_hook hook;
    flog::exception e("t.cpp", 3, "thrower", nullptr, "boom");
    {
        auto r = hook.error("c.cpp", 1, "main");
        r << "caught:";
        r.add_exception(e);
        // The second merge appends the message again but finds the fields already taken, so it
        // adds none.
        r.add_exception(e);
    }
    ASSERT_EQ(hook.records->size(), 1u);
    EXPECT_EQ(hook.records->front().message, "caught:boomboom");
    EXPECT_THAT(keysAndValues(hook.records->front().fields),
                ElementsAre(Pair("func", "main"), Pair("func", "thrower"), Pair("obj", "0000000000000000")));
}

} // namespace
