/*
 * Checks that platform::argc and platform::argv hold the wide command line converted to UTF-8. It
 * does this through a probe program that prints its arguments, and against this process's own
 * command line.
 */
#include "platform/win32.h"
#include "testing/windows_probe.h"

#include <gtest/gtest.h>

#include <shellapi.h>

using testing_support::runProbe;

namespace {

// The probe carries no UTF-8 manifest, so its ANSI code page holds few of these letters.
TEST(WindowsArguments, ArriveUnchangedWhateverTheAnsiCodePage)
{
    const QStringList arguments{
        "plain",
        "with blank",
        "with \"quotes\"",
        QStringLiteral(u"J\u00f6rg \u66f4\u65b0 \u2713"),
        QStringLiteral(u"\U0001F600"),
        "trailing backslash\\",
        "",
    };

    const testing_support::probe_result result = runProbe(QStringList{"arguments"} + arguments);

    EXPECT_EQ(result.exitCode, 0);
    // Each argument is expected on its own line, so the empty last argument shows as an empty line
    // before the final line feed.
    EXPECT_EQ(result.output.toStdString(), (arguments.join('\n') + '\n').toStdString());
}

TEST(WindowsArguments, AreTheWideCommandLineInUtf8KeptForTheProcessLife)
{
    int wideCount = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(platform::argc(), wideCount);
    for (int i = 0; i < wideCount; ++i)
        EXPECT_EQ(QString::fromUtf8(platform::argv()[i]), QString::fromWCharArray(wide[i]));
    LocalFree(wide);

    // The vector ends in a null pointer like C's argv, and repeated calls return the same storage.
    EXPECT_EQ(platform::argv()[platform::argc()], nullptr);
    EXPECT_EQ(platform::argv(), platform::argv());
    EXPECT_EQ(&platform::argc(), &platform::argc());
}

} // namespace
