/*
 * Checks format_record's output byte for byte at a fixed time stamp. It covers worked lines with
 * and without colour, the column where fields start, UTC time stamps in any zone and zero-filled
 * milliseconds. It also covers tags and colours for known and unknown levels, the critical
 * location suffix, and fields written unescaped in order.
 */
#include "flog.h"
#include "testing/formatted_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

namespace {

// 2026-01-27 09:05:01.042 UTC
constexpr std::int64_t exampleTime = (1769504701LL * 1000 + 42) * 10'000;

std::string line(flog::record& r, bool colored = false)
{
    // Overwrites the record's own time stamp so every expected line is fixed.
    r.timestamp = exampleTime;
    return testing_support::formatted(r, colored);
}

TEST(FlogFormat, WorkedExampleWithMessageAndTwoFields)
{
    flog::record r("main.cpp", 10, "main", flog::level::debug, nullptr);
    r << "exited updater app loop" << flog::field("exit code", 0);
    // The 23-byte message gets 54 - 23 = 31 blanks of padding plus the separator, 32 blanks,
    // before func=main, which the record carries from its constructor.
    EXPECT_EQ(line(r), "DEBU[2026-01-27 09:05:01.042] exited updater app loop                                "
                       "func=main exit code=0\n");
}

TEST(FlogFormat, WorkedExampleWithEmptyMessage)
{
    flog::record r("f.cpp", 10, "flog::file_hook::file_hook", flog::level::debug, nullptr);
    // Empty message: 29 bytes of tag and stamp, a blank, then 55 of padding, so func= starts at
    // byte 85.
    EXPECT_EQ(line(r), "DEBU[2026-01-27 09:05:01.042]" + std::string(56, ' ') + "func=flog::file_hook::file_hook\n");
}

TEST(FlogFormat, WorkedExampleWithColour)
{
    flog::record r("main.cpp", 10, "main", flog::level::debug, nullptr);
    r << "exited updater app loop" << flog::field("exit code", 0);
    // Level colour wraps tag, message and values; grey wraps stamp and keys; a reset follows the
    // message and each value; padding stays outside the colours.
    EXPECT_EQ(line(r, true), "\033[38;5;73mDEBU\033[38;5;244m[2026-01-27 09:05:01.042] \033[38;5;73mexited updater app "
                             "loop\033[m                                \033[38;5;244mfunc=\033[38;5;73mmain\033[m "
                             "\033[38;5;244mexit code=\033[38;5;73m0\033[m\n");
}

struct alignmentCase {
    std::string message;
    std::size_t firstKeyAt;
};

// Names each case by its message size, so gtest does not print long or multibyte messages.
void PrintTo(const alignmentCase& c, std::ostream* os)
{
    *os << c.message.size() << "-byte message";
}

class FlogAlignment : public ::testing::TestWithParam<alignmentCase> {};

TEST_P(FlogAlignment, FirstKeyStartsAtTheFixedColumn)
{
    flog::record r("f.cpp", 1, "fn", flog::level::info, nullptr);
    r << GetParam().message;
    const std::string text = line(r);
    EXPECT_EQ(text.find("func="), GetParam().firstKeyAt) << text;
}

// Up to 54 bytes the first key sits at 29 + 1 + 54 + 1 = 85; from 55 bytes the padding is negative
// and skipped, leaving one blank after the message.
INSTANTIATE_TEST_SUITE_P(MessageLengths, FlogAlignment,
                         ::testing::Values(alignmentCase{"", 85}, alignmentCase{std::string(53, 'm'), 85},
                                           alignmentCase{std::string(54, 'm'), 85},
                                           alignmentCase{std::string(55, 'm'), 29 + 1 + 55 + 1},
                                           alignmentCase{std::string(80, 'm'), 29 + 1 + 80 + 1},
                                           // 10 characters, 20 bytes: bytes count, not characters
                                           alignmentCase{"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc"
                                                         "\xc3\x9f\xc3\xa4\xc3\xb6",
                                                         85}));

TEST(FlogFormat, MessageOf53BytesGetsTwoBlanksAnd54GetsOne)
{
    flog::record a("f.cpp", 1, "fn", flog::level::info, nullptr);
    a << std::string(53, 'm');
    // 53 bytes leave one blank of padding plus the separator; 54 leave only the separator.
    EXPECT_NE(line(a).find(std::string(53, 'm') + "  func="), std::string::npos);
    flog::record b("f.cpp", 1, "fn", flog::level::info, nullptr);
    b << std::string(54, 'm');
    EXPECT_NE(line(b).find(std::string(54, 'm') + " func="), std::string::npos);
}

TEST(FlogFormat, TimestampIsUtcWhateverTheZone)
{
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "NPT-5:45"}) {
        // The stamp comes from std::chrono's system clock arithmetic, not local time, so no zone,
        // even a 45-minute offset, may shift it.
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(flog::format_timestamp(exampleTime), "[2026-01-27 09:05:01.042]") << zone;
    }
}

TEST(FlogFormat, MillisecondsAreZeroFilled)
{
    const std::int64_t second = 1769504701LL * 10'000'000;
    // 7 ms plus 9999 ticks is 7.9999 ms, which truncates to 007.
    EXPECT_EQ(flog::format_timestamp(second + 7 * 10'000 + 9'999), "[2026-01-27 09:05:01.007]");
    EXPECT_EQ(flog::format_timestamp(second), "[2026-01-27 09:05:01.000]");
    EXPECT_EQ(flog::format_timestamp(0), "[1970-01-01 00:00:00.000]");
}

TEST(FlogFormat, OtherLevelsReadUnkoWithoutColourOrLocation)
{
    for (std::int32_t value : {5, -1}) {
        flog::record r("f.cpp", 12, "fn", static_cast<flog::level>(value), nullptr);
        const std::string text = line(r, true);
        // 5 and -1 are no level: tag UNKO with no level colour before it, grey still applied, and
        // no location.
        EXPECT_EQ(text.rfind("UNKO\033[38;5;244m[", 0), 0u) << text;
        EXPECT_EQ(text.find("location="), std::string::npos);
        EXPECT_EQ(text.find("\033[38;5;73m"), std::string::npos);
        EXPECT_TRUE(text.ends_with("\033[38;5;244mfunc=fn\033[m\n")) << text;
    }
}

TEST(FlogFormat, CriticalEndsWithTheLocation)
{
    flog::record r("src/x.cpp", 77, "fn", flog::level::critical, nullptr);
    r << "boom";
    const std::string text = line(r);
    EXPECT_EQ(text.rfind("CRIT[", 0), 0u);
    EXPECT_TRUE(text.ends_with(" func=fn location=src/x.cpp:77\n")) << text;
}

TEST(FlogFormat, LevelTagsAndColours)
{
    const char* tags[] = {"DEBU", "INFO", "WARN", "ERRO", "CRIT"};
    // Levels 0 to 4 index the tag table in order from debug to critical.
    for (std::int32_t lvl = 0; lvl <= 4; ++lvl) {
        std::ostringstream out;
        flog::write_level_tag(out, lvl);
        EXPECT_EQ(out.str(), tags[lvl]);
    }
    EXPECT_EQ(flog::level_color(flog::level::info), flog::reset_color());
    EXPECT_EQ(flog::level_color(flog::level::critical), "\033[38;5;165m");
    // An unknown level has an empty colour.
    EXPECT_EQ(flog::level_color(9), "");
    EXPECT_EQ(flog::grey_color(), "\033[38;5;244m");
    EXPECT_EQ(flog::reset_color(), "\033[m");
}

TEST(FlogFormat, ColourOffHasNoEscapeAndColourOnEndsWithReset)
{
    flog::record r("f.cpp", 1, "fn", flog::level::warning, nullptr);
    r << "careful" << flog::field("k", "v");
    EXPECT_EQ(line(r).find('\033'), std::string::npos);
    EXPECT_TRUE(line(r, true).ends_with("\033[m\n"));
}

TEST(FlogFormat, InfoColourIsTheReset)
{
    flog::record r("f.cpp", 1, "fn", flog::level::info, nullptr);
    r << "plain";
    // Info's colour is the reset sequence, so an info line starts with it.
    EXPECT_EQ(line(r, true).rfind("\033[mINFO\033[38;5;244m[", 0), 0u);
}

TEST(FlogFormat, FieldsAreWrittenAsTheyAreInOrder)
{
    flog::record r("f.cpp", 1, "outer", flog::level::error, nullptr);
    r << "two\nlines" << flog::field("func", "inner") << flog::field("a b", "x=y\nz");
    // The constructor's func field comes first and a duplicate key is kept; newlines, blanks and =
    // in keys, values and messages pass through unchanged.
    EXPECT_TRUE(line(r).ends_with("func=outer func=inner a b=x=y\nz\n")) << line(r);
    EXPECT_NE(line(r).find("two\nlines"), std::string::npos);
}

} // namespace
