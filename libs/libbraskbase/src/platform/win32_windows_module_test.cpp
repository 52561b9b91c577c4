#include "platform/win32.h"
#include "testing/child_end.h"
#include "testing/windows_probe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A copy of the probe whose whole path is `length` characters long, in folders
// named with letters outside ASCII; empty when the file system takes no such path.
QString probeCopy(const QString& base, qsizetype length)
{
    const QString suffix = "windows_probe.exe";
    QString folder = base;
    while (length - folder.size() > 200)
        folder += QStringLiteral(u"/a folder named \u00e4\u66f4");
    const QString copy = folder + '/' + QString(length - folder.size() - 1 - suffix.size(), 'x') + suffix;
    if (!QDir().mkpath(folder) || !QFile::copy(testing_support::windowsProbe, copy))
        return QString();
    return copy;
}

class WindowsModulePath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    QTemporaryDir directory;
};

TEST_F(WindowsModulePath, IsTheWholePathOfTheRunningCopy)
{
    // The longest path a program starts from fills the first buffer but for its terminating zero.
    for (const qsizetype length : {qsizetype(100), qsizetype(MAX_PATH - 1)}) {
        const QString copy = probeCopy(directory.path(), length);
        ASSERT_EQ(copy.size(), length);

        const testing_support::probe_result result = testing_support::runProbe({"executable-path"}, copy);

        EXPECT_EQ(result.exitCode, 0) << length;
        EXPECT_EQ(result.output.toStdString(), QDir::toNativeSeparators(copy).toStdString());
    }
}

TEST_F(WindowsModulePath, IsWholeBeyondMaxPathCharacters)
{
    const QString copy = probeCopy(directory.path(), 3 * MAX_PATH);
    if (copy.isEmpty())
        GTEST_SKIP() << "the file system takes no path of " << 3 * MAX_PATH << " characters";
    QProcess probe;
    probe.start(copy, {"executable-path"});
    if (!probe.waitForStarted())
        GTEST_SKIP() << "the system starts no program from a path of " << copy.size() << " characters";

    ASSERT_TRUE(testing_support::endsNormally(probe));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).toStdString(),
              QDir::toNativeSeparators(copy).toStdString());
}

} // namespace
