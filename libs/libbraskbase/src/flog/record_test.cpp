#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/field_lists.h"

#include <QDateTime>
#include <QObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <sstream>

#include <chrono>
#include <stdexcept>

using testing_support::capture_hook;
using testing_support::keysAndValues;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

TEST(FlogRecord, FactoriesSetLevelAndSink)
{
    capture_hook hook;
    hook.set_level(-100);
    hook.debug("f.cpp", 1, "fn");
    hook.info("f.cpp", 2, "fn");
    hook.warning("f.cpp", 3, "fn");
    hook.error("f.cpp", 4, "fn");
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
    hook.info("f.cpp", 1, "ns::fn");
    ASSERT_EQ(hook.records->size(), 1u);
    EXPECT_EQ(hook.records->front().message, "");
    EXPECT_THAT(keysAndValues(hook.records->front().fields), ElementsAre(Pair("func", "ns::fn")));
}

TEST(FlogRecord, MessagePiecesJoinAndFieldsKeepAddOrder)
{
    capture_hook hook;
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
    hook.info("f.cpp", 1, "fn").add(std::move(f));
    EXPECT_EQ(f.key, "");
    EXPECT_EQ(f.value, "");
    EXPECT_EQ(hook.records->front().value("key"), "value");
}

TEST(FlogRecord, RecordWithoutSinkCallsNobody)
{
    capture_hook hook;
    {
        flog::record r("f.cpp", 1, "fn", flog::level::error, nullptr);
        r << "dropped";
    }
    EXPECT_TRUE(hook.records->empty());
}

struct slowValue {
    std::int64_t* renderedAt;
};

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
            throw std::bad_alloc();
        }
    } hook;
    hook.info("f.cpp", 1, "fn") << "first";
    hook.info("f.cpp", 2, "fn") << "second";
    EXPECT_EQ(hook.calls, 2);
}

struct renderCase {
    const char* name;
    std::function<flog::field()> make;
    std::string expected;
};

void PrintTo(const renderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlogFieldRendering : public ::testing::TestWithParam<renderCase> {
protected:
    // Booleans read as words once the first hook of the process exists.
    capture_hook firstHook;
};

TEST_P(FlogFieldRendering, RendersAsText)
{
    EXPECT_EQ(GetParam().make().value, GetParam().expected);
}

// "0x" and the address in lower-case hex digits without leading zeros.
std::string lowerHexAddress(const void* address)
{
    std::ostringstream text;
    text << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(address);
    return text.str();
}

QObject* namedObject()
{
    static QObject object;
    object.setObjectName("worker");
    return &object;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FlogFieldRendering,
    ::testing::Values(
        renderCase{"True", [] { return flog::field("k", true); }, "yes"},
        renderCase{"False", [] { return flog::field("k", false); }, "no"},
        renderCase{"Negative", [] { return flog::field("k", -5); }, "-5"},
        renderCase{"NoGrouping", [] { return flog::field("k", 1000000); }, "1000000"},
        renderCase{"Unsigned", [] { return flog::field("k", 18446744073709551615ULL); }, "18446744073709551615"},
        renderCase{"Smallest", [] { return flog::field("k", INT64_MIN); }, "-9223372036854775808"},
        renderCase{"CharIsACharacter", [] { return flog::field("k", 'x'); }, "x"},
        renderCase{"NullText", [] { return flog::field("k", static_cast<const char*>(nullptr)); }, "nullptr"},
        renderCase{"NullMutableText", [] { return flog::field("k", static_cast<char*>(nullptr)); }, "nullptr"},
        renderCase{"EmptyText", [] { return flog::field("k", ""); }, ""},
        renderCase{"StdString", [] { return flog::field("k", std::string("a b")); }, "a b"},
        renderCase{"QStringUtf8", [] { return flog::field("k", QString::fromUtf8("\xc3\xbc\xc3\x9f" "abc")); },
                   "\xc3\xbc\xc3\x9f" "abc"},
        renderCase{"List", [] { return flog::field("k", QStringList{"a", "b c"}); }, "[a,b c]"},
        renderCase{"EmptyList", [] { return flog::field("k", QStringList{}); }, "[]"},
        renderCase{"ListOfEmpty", [] { return flog::field("k", QStringList{""}); }, "[]"},
        renderCase{"ListUnescaped", [] { return flog::field("k", QStringList{"a,b", "]"}); }, "[a,b,]]"},
        renderCase{"InvalidDateTime", [] { return flog::field("k", QDateTime()); }, "QDateTime[]"},
        renderCase{"NullObject", [] { return flog::obj(nullptr); }, "QObject(0x0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlogField, QStringOfFiveCharactersWithTwoUmlautsIsSevenBytes)
{
    EXPECT_EQ(flog::field("k", QString::fromUtf8("a\xc3\xbc" "b\xc3\x9f" "c")).value.size(), 7u);
}

TEST(FlogField, ObjectTextNamesClassAddressAndOnlyANonEmptyName)
{
    QObject unnamed;
    const flog::field plain = flog::obj(&unnamed);
    EXPECT_EQ(plain.key, "obj");
    EXPECT_EQ(plain.value, "QObject(" + lowerHexAddress(&unnamed) + ")");

    EXPECT_EQ(flog::obj(namedObject()).value, "QObject(" + lowerHexAddress(namedObject()) + ", name = worker)");
}

TEST(FlogField, DateTimeIsFramedShortFormat)
{
    const QDateTime time(QDate(2026, 1, 27), QTime(9, 5), Qt::UTC);
    EXPECT_EQ(flog::field("k", time).value, "QDateTime[" + QLocale().toString(time, QLocale::ShortFormat).toStdString() + "]");
}

TEST(FlogField, NumbersFollowAGlobalLocaleThatGroupsDigits)
{
    capture_hook firstHook;
    struct thousands : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale::global(std::locale(std::locale::classic(), new thousands));
    EXPECT_EQ(flog::field("k", 1234567).value, "1,234,567");
    EXPECT_EQ(flog::field("k", true).value, "true");
}

TEST(FlogField, MovedFromFieldIsEmpty)
{
    flog::field source("key", "value");
    flog::field target(std::move(source));
    EXPECT_EQ(source.key, "");
    EXPECT_EQ(source.value, "");
    EXPECT_EQ(target.key, "key");
    EXPECT_EQ(target.value, "value");
}

TEST(FlogRecord, BooleansInMessagesReadAsWords)
{
    capture_hook hook;
    hook.info("f.cpp", 1, "fn") << true << '/' << false;
    EXPECT_EQ(hook.records->front().message, "yes/no");
}

TEST(FlogRecord, NullTextInAMessageReadsNullptrAndTheMessageGoesOn)
{
    capture_hook hook;
    hook.info("f.cpp", 1, "fn") << "a " << static_cast<char*>(nullptr) << " b " << static_cast<const char*>(nullptr)
                                << " c " << 7;
    EXPECT_EQ(hook.records->front().message, "a nullptr b nullptr c 7");
}

TEST(FlogLevel, ByNameHasExactlyTheSixLowerCaseNames)
{
    EXPECT_EQ(flog::level_by_name.size(), 6u);
    EXPECT_EQ(flog::level_by_name.at("debug"), flog::level::debug);
    EXPECT_EQ(flog::level_by_name.at("info"), flog::level::info);
    EXPECT_EQ(flog::level_by_name.at("warn"), flog::level::warning);
    EXPECT_EQ(flog::level_by_name.at("warning"), flog::level::warning);
    EXPECT_EQ(flog::level_by_name.at("error"), flog::level::error);
    EXPECT_EQ(flog::level_by_name.at("critical"), flog::level::critical);
    EXPECT_EQ(flog::level_by_name.count("Debug"), 0u);
    EXPECT_EQ(flog::level_by_name.count("fatal"), 0u);
}

} // namespace
