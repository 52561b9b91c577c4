#include "utils/build.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildConstants, NameTheChannelProductAndVersion)
{
    EXPECT_EQ(utils::releaseChannel(), QStringLiteral("production"));
    EXPECT_EQ(utils::productName(), QStringLiteral("korvane"));
    EXPECT_EQ(utils::version(), QStringLiteral("9.27.1"));
}

} // namespace
