/*
 * Pins the channel, product name and version strings, so a change to any of them fails here.
 */
#include "utils/build.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildConstants, NameTheChannelProductAndVersion)
{
    EXPECT_EQ(utils::releaseChannel().toStdString(), "production");
    EXPECT_EQ(utils::productName().toStdString(), "korvane");
    EXPECT_EQ(utils::version().toStdString(), "9.27.1");
}

} // namespace
