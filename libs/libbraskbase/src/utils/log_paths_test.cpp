/*
 * Checks the log path helpers with a temporary data location, a fixed zone thirteen hours east of
 * UTC, and a fixed application name and launch id. Parameterised suites cover the fallback for the
 * name prefix and launch ids set through overwriteLaunchId. Those ids must keep the file directly
 * in the log directory, with only characters that are safe in a file name.
 */
#include "utils/log_paths.h"

#include "testing/printable.h"
#include "utils/launch_id.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

namespace {

// Points the data location at a fresh directory and fixes the time zone.
class LogPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        // On Unix-like systems QStandardPaths reads XDG_DATA_HOME for the generic data location,
        // so dataDirectory() lands inside the temporary directory.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        // Thirteen hours east of UTC, so local and UTC clock texts always differ.
        setenv("TZ", "XYZ-13", 1);
        tzset();
        QCoreApplication::setApplicationName(QStringLiteral("updater-production"));
        // A known launch id lets the expected file names be written out in full.
        utils::launchId = "abcdefghij0123456789";
    }

    // The expected log directory, with the product folder name that these tests assume.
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
    // A two-argument QString::arg fills both placeholders in one pass, so "%1" and "%2" inside the
    // id stay literal.
    utils::launchId = "%1%2";
    EXPECT_EQ(utils::logFileStamp(evening), QStringLiteral("20260304-2105-%1%2"));
    // The explicit length keeps the embedded NUL, and the stamp's strlen stops there, leaving
    // "ab".
    utils::launchId = std::string("ab\0cd", 5);
    EXPECT_EQ(utils::logFileStamp(evening), QStringLiteral("20260304-2105-ab"));
}

struct prefixCase {
    QString name;
    QString prefix;
};

// Null and empty names print differently because both are tested. Both fall back to the
// application name, since isEmpty() holds for each.
void PrintTo(const prefixCase& c, std::ostream* os)
{
    *os << (c.name.isNull() ? "null name" : '"' + c.name.toStdString() + '"');
}

class LogFilePrefix : public LogPaths, public ::testing::WithParamInterface<prefixCase> {};

TEST_P(LogFilePrefix, NamesTheFileAfterThePrefixLocalMinuteAndLaunchId)
{
    const auto localMinute = [] {
        // Local time is worked out apart from the code under test: UTC plus the thirteen hours of
        // the fixed zone.
        return QDateTime::currentDateTimeUtc().addSecs(13 * 3600).toString(QStringLiteral("yyyyMMdd-HHmm"));
    };
    // Reading the minute before and after the call brackets it, so a minute boundary crossed in
    // between still matches one of the two.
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
    // An empty id leaves the stamp ending in "-", so the name ends in "-.log".
    utils::overwriteLaunchId("");
    const QString name = QFileInfo(utils::logFilePath(QStringLiteral("setup"))).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^setup-\\d{8}-\\d{4}-\\.log$")).match(name).hasMatch())
        << name.toStdString();
}

struct hostileCase {
    std::string given;
    QString used;
};

void PrintTo(const hostileCase& c, std::ostream* os)
{
    *os << testing_support::printable(c.given);
}

class HostileLaunchId : public LogPaths, public ::testing::WithParamInterface<hostileCase> {};

// The name lies directly in the log directory and holds only letters, digits,
// ".", "_" and "-": nothing a code page, a shell or a batch file could read as
// a separator, a quote or a command.
TEST_P(HostileLaunchId, StaysInsideTheLogDirectory)
{
    utils::overwriteLaunchId(GetParam().given);
    const QString path = utils::logFilePath(QStringLiteral("setup"));
    const QFileInfo file(path);
    EXPECT_EQ(file.absolutePath(), logDirectory()) << path.toStdString();
    // An unchanged cleanPath shows that no "..", "." or doubled separators survive as path
    // components.
    EXPECT_EQ(QDir::cleanPath(path), path);
    ASSERT_TRUE(path.startsWith(logDirectory() + u'/')) << path.toStdString();
    const QString name = path.mid(logDirectory().size() + 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^setup-\\d{8}-\\d{4}-[A-Za-z0-9._-]*\\.log$")).match(name).hasMatch())
        << name.toStdString();
    // overwriteLaunchId turns every byte outside letters, digits, "-", "_" and "." into "_", so
    // "\xc3\xa9t\xc3\xa9" becomes "__t__", two underscores for each two-byte sequence.
    EXPECT_TRUE(name.endsWith(u'-' + GetParam().used + QStringLiteral(".log"))) << name.toStdString();
}

// ".." stays as it is because dots are allowed, but it only ends the file name. The 300-character
// id shows that length alone changes nothing but the trailing "/".
INSTANTIATE_TEST_SUITE_P(
    Ids, HostileLaunchId,
    ::testing::Values(hostileCase{"../../outside", ".._.._outside"}, hostileCase{"..\\..\\outside", ".._.._outside"},
                      hostileCase{"/etc/passwd", "_etc_passwd"}, hostileCase{"a/../../b", "a_.._.._b"},
                      hostileCase{"..", ".."}, hostileCase{"C:\\x", "C__x"},
                      hostileCase{"\\\\server\\share\\x", "__server_share_x"},
                      hostileCase{"..\xef\xbc\xbc..\xef\xbc\xbc" "evil", "..___..___evil"},
                      hostileCase{"a\xef\xbc\x8f" "b\xef\xbc\x82" "c", "a___b___c"},
                      hostileCase{"\xc2\xa5" "x", "__x"}, hostileCase{"a&b^c%1!d!$e;f", "a_b_c_1_d__e_f"},
                      hostileCase{"two words", "two_words"}, hostileCase{"\xc3\xa9t\xc3\xa9", "__t__"},
                      hostileCase{std::string("a\0b\n\x7f", 5), "a_b__"},
                      hostileCase{std::string(300, 'x') + "/", QString(300, u'x') + u'_'}));

} // namespace
