#include "utils/log_paths.h"

#include "utils/launch_id.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Points the data location at a fresh directory and fixes the time zone.
class LogPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        // Thirteen hours east of UTC, so local and UTC clock texts always differ.
        setenv("TZ", "XYZ-13", 1);
        tzset();
        QCoreApplication::setApplicationName(QStringLiteral("updater-production"));
        utils::launchId = "abcdefghij0123456789";
    }

    QString logDirectory() const { return dataHome.path() + QStringLiteral("/korvane/logs"); }

    QTemporaryDir dataHome;
};

TEST_F(LogPaths, DataDirectoryIsTheProductFolderInTheDataLocation)
{
    EXPECT_EQ(utils::dataDirectory(), dataHome.path() + QStringLiteral("/korvane"));
}

TEST_F(LogPaths, StampIsTheMinuteOnATwentyFourHourClockAndTheLaunchId)
{
    const QDateTime evening(QDate(2026, 3, 4), QTime(21, 5, 59));
    EXPECT_EQ(utils::logFileStamp(evening), QStringLiteral("20260304-2105-abcdefghij0123456789"));
    utils::launchId = "%1%2";
    EXPECT_EQ(utils::logFileStamp(evening), QStringLiteral("20260304-2105-%1%2"));
    utils::launchId = std::string("ab\0cd", 5);
    EXPECT_EQ(utils::logFileStamp(evening), QStringLiteral("20260304-2105-ab"));
}

struct prefixCase {
    QString name;
    QString prefix;
};

void PrintTo(const prefixCase& c, std::ostream* os)
{
    *os << (c.name.isNull() ? "null name" : '"' + c.name.toStdString() + '"');
}

class LogFilePrefix : public LogPaths, public ::testing::WithParamInterface<prefixCase> {};

TEST_P(LogFilePrefix, NamesTheFileAfterThePrefixLocalMinuteAndLaunchId)
{
    const auto localMinute = [] {
        return QDateTime::currentDateTimeUtc().addSecs(13 * 3600).toString(QStringLiteral("yyyyMMdd-HHmm"));
    };
    const QString before = localMinute();
    const QString path = utils::logFilePath(GetParam().name);
    const QString after = localMinute();

    const QString expected = logDirectory() + u'/' + GetParam().prefix + QStringLiteral("-%1-abcdefghij0123456789.log");
    EXPECT_TRUE(path == expected.arg(before) || path == expected.arg(after)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, LogFilePrefix,
                         ::testing::Values(prefixCase{QString(), "updater-production"},
                                           prefixCase{QStringLiteral(""), "updater-production"},
                                           prefixCase{QStringLiteral("setup"), "setup"}));

TEST_F(LogPaths, EmptyLaunchIdEndsTheNameWithADashBeforeTheExtension)
{
    utils::overwriteLaunchId("");
    const QString name = QFileInfo(utils::logFilePath(QStringLiteral("setup"))).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^setup-\\d{8}-\\d{4}-\\.log$")).match(name).hasMatch())
        << name.toStdString();
}

class HostileLaunchId : public LogPaths, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileLaunchId, StaysInsideTheLogDirectory)
{
    utils::overwriteLaunchId(GetParam());
    const QString path = utils::logFilePath(QStringLiteral("setup"));
    const QFileInfo file(path);
    EXPECT_EQ(file.absolutePath(), logDirectory()) << path.toStdString();
    EXPECT_EQ(QDir::cleanPath(path), path);
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("setup-"))) << path.toStdString();
    EXPECT_FALSE(file.fileName().contains(u'\\')) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ids, HostileLaunchId,
                         ::testing::Values("../../outside", "..\\..\\outside", "/etc/passwd", "a/../../b", "..",
                                           "C:\\x", "\\\\server\\share\\x"));

} // namespace
