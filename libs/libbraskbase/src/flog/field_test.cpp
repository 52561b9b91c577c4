/*
 * Tests how flog::field turns values into text: a parameterised suite with one value per case,
 * then the UTF-8 length of a QString, the QObject text with and without a name, the framed
 * date-time, numbers and booleans under a global locale that groups digits, and the emptied source
 * of a move.
 */
#include "flog.h"
#include "testing/capture_hook.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <locale>
#include <sstream>
#include <string>

using testing_support::capture_hook;

namespace {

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

// One static object keeps one address, so the expected text can be built from a second call to
// this function.
QObject* namedObject()
{
    static QObject object;
    object.setObjectName("worker");
    return &object;
}

// The cases cover both booleans, the ends of the 64-bit ranges, a char that reads as a character
// and not a number, null and empty text, a UTF-8 QString, lists joined without escaping and a list
// of one empty item, an invalid date-time and a null object.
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
    // ü and ß take two bytes each in UTF-8, so five characters come to 3 + 2 × 2 = 7 bytes.
    EXPECT_EQ(flog::field("k", QString::fromUtf8("a\xc3\xbc" "b\xc3\x9f" "c")).value.size(), 7u);
}

TEST(FlogField, ObjectTextNamesClassAddressAndOnlyANonEmptyName)
{
    QObject unnamed;
    const flog::field plain = flog::obj(&unnamed);
    EXPECT_EQ(plain.key, "obj");
    EXPECT_EQ(plain.value, "QObject(" + lowerHexAddress(&unnamed) + ")");

    // A non-empty object name is added after the address as ", name = worker".
    EXPECT_EQ(flog::obj(namedObject()).value, "QObject(" + lowerHexAddress(namedObject()) + ", name = worker)");
}

TEST(FlogField, DateTimeIsFramedShortFormat)
{
    const QDateTime time(QDate(2026, 1, 27), QTime(9, 5), Qt::UTC);
    EXPECT_EQ(flog::field("k", time).value, "QDateTime[" + QLocale().toString(time, QLocale::ShortFormat).toStdString() + "]");
}

TEST(FlogField, NumbersFollowAGlobalLocaleThatGroupsDigits)
{
    // A hook exists before any field is made, as in the parameterised suite.
    capture_hook firstHook;
    struct thousands : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new global numpunct groups by threes with commas, so field sees a positive first group
    // size and renders through a fresh stream, which takes the new global locale: 1234567 reads
    // 1,234,567.
    std::locale::global(std::locale(std::locale::classic(), new thousands));
    EXPECT_EQ(flog::field("k", 1234567).value, "1,234,567");
    // The boolean now reads true, the name this numpunct gives, not yes.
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

} // namespace
