/*
 * Checks that level_by_name holds exactly six lower-case names, that "warn" and "warning" both
 * give warning, and that capitalised or unknown names are absent.
 */
#include "flog.h"

#include <gtest/gtest.h>

namespace {

TEST(FlogLevel, ByNameHasExactlyTheSixLowerCaseNames)
{
    EXPECT_EQ(flog::level_by_name.size(), 6u);
    EXPECT_EQ(flog::level_by_name.at("debug"), flog::level::debug);
    EXPECT_EQ(flog::level_by_name.at("info"), flog::level::info);
    EXPECT_EQ(flog::level_by_name.at("warn"), flog::level::warning);
    EXPECT_EQ(flog::level_by_name.at("warning"), flog::level::warning);
    EXPECT_EQ(flog::level_by_name.at("error"), flog::level::error);
    EXPECT_EQ(flog::level_by_name.at("critical"), flog::level::critical);
    // count is used for absent names because at would throw std::out_of_range on a missing key.
    EXPECT_EQ(flog::level_by_name.count("Debug"), 0u);
    EXPECT_EQ(flog::level_by_name.count("fatal"), 0u);
}

} // namespace
