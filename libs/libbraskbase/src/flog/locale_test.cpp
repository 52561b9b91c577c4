#include "flog/output_hook.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

namespace {

struct null_hook : flog::output_hook {
    void write(const flog::record&) override {}
};

std::string booleans(std::ostream& stream)
{
    std::ostringstream text;
    text.imbue(stream.getloc());
    text << std::boolalpha << true << ' ' << false;
    return text.str();
}

// Sets a C locale other than the classic "C", by a name the C runtime knows:
// glibc's, or that of Microsoft's runtime, which has no "C.UTF-8".
bool setOtherThanClassicLocale()
{
    for (const char* name : {"C.UTF-8", "English_United States.1252"})
        if (std::setlocale(LC_ALL, name) != nullptr)
            return true;
    return false;
}

// This binary never touches the global logger, so no hook exists before the test.
TEST(FlogLocale, FirstHookMakesBooleansWordsAndLeavesOtherLocaleSettings)
{
    ASSERT_TRUE(setOtherThanClassicLocale());
    const std::string cLocaleBefore = std::setlocale(LC_ALL, nullptr);
    std::ostringstream madeBefore;
    EXPECT_EQ(booleans(madeBefore), "true false");
    EXPECT_EQ(flog::field("k", true).value, "true");

    null_hook hook;

    std::ostringstream madeAfter;
    EXPECT_EQ(booleans(madeAfter), "yes no");
    EXPECT_EQ(booleans(madeBefore), "true false");
    EXPECT_EQ(flog::field("k", true).value, "yes");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cLocaleBefore);

    std::ostringstream number;
    number << 1000000 << ' ' << 2.5;
    EXPECT_EQ(number.str(), "1000000 2.5");
}

} // namespace
