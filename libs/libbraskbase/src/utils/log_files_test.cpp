/*
 * Runs cleanupOldLogFiles and createAndAddFileOutputHook against real temporary directories,
 * setting modification times to known UTC days and checking the records captured from the global
 * logger. The clean-up tests set a time zone far from UTC and skip themselves when the UTC date
 * changes during the run, because ages are counted from a date taken when the fixture is
 * constructed. The hook tests point XDG_DATA_HOME into a temporary home and fix the launch id, so
 * that the log file's name and the anonymised paths in the records can be checked exactly.
 */
#include "utils/log_files.h"

#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/field_lists.h"
#include "testing/file_times.h"
#include "utils/launch_id.h"
#include "utils/log_paths.h"
#include "utils/masking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using testing_support::captureGlobalLogger;
using testing_support::captured;
using testing_support::daysAgoAtNoonUtc;
using testing_support::keysOf;
using testing_support::setModified;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Formats a time the way flog::field does, so the expected lastModified values match without
// hard-coding that format.
std::string rendered(const QDateTime& time)
{
    return flog::field("t", time).value;
}

// Leaves an empty file behind; its time is set only after the close, so opening and closing cannot
// leave a newer time.
void createFile(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.close();
    setModified(path, modified);
}

QStringList entriesOf(const QString& directory)
{
    // Also lists hidden files and directories, so anything the clean-up left behind or removed by
    // mistake shows up.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class CleanupOldLogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // Far from UTC, so that a clean-up that counted local dates would differ.
        setenv("TZ", "XYZ-13", 1);
        // tzset makes the C library take up the changed TZ in this process.
        tzset();
    }

    QString pathOf(const char* name) const { return directory.filePath(QString::fromUtf8(name)); }

    // The files' ages are counted from `today`; a clean-up that ran on a later
    // date saw other ages, so its test says nothing.
    bool utcDateChanged() const { return QDateTime::currentDateTimeUtc().date() != today; }

    // Taken once when the fixture is constructed; every age in the clean-up tests is counted back
    // from this date.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QTemporaryDir directory;
    // Installed for the fixture's lifetime; the code under test logs to the global logger.
    std::shared_ptr<testing_support::capture_hook::list> records = captureGlobalLogger();
};

// The names are created out of age order, so the expected order shows a sort by time: 120 then 95
// days are removed, and 89 days ends the loop before x.log at 10 days is reached.
TEST_F(CleanupOldLogFiles, RemovesOldFilesOldestFirstAndStopsAtTheFirstYoungOne)
{
    createFile(pathOf("setup-b.log"), daysAgoAtNoonUtc(95, today));
    createFile(pathOf("x.log"), daysAgoAtNoonUtc(10, today));
    createFile(pathOf("updater-a.log"), daysAgoAtNoonUtc(120, today));
    createFile(pathOf("other-c.log"), daysAgoAtNoonUtc(89, today));

    utils::cleanupOldLogFiles(directory.path());

    if (utcDateChanged())
        GTEST_SKIP() << "the UTC date changed during the clean-up";
    EXPECT_EQ(entriesOf(directory.path()), (QStringList{"other-c.log", "x.log"}));
    // Only removals are logged; the young file that ends the loop gives no record.
    ASSERT_EQ(records->size(), 2u);
    for (const captured& r : *records) {
        EXPECT_EQ(r.level, flog::level::debug);
        EXPECT_EQ(r.message, "removing old log file");
        EXPECT_THAT(keysOf(r.fields), ElementsAre("func", "file", "lastModified"));
        EXPECT_EQ(r.value("func"), "utils::cleanupOldLogFiles");
    }
    EXPECT_EQ(records->at(0).value("file"), "updater-a.log");
    EXPECT_EQ(records->at(0).value("lastModified"), rendered(daysAgoAtNoonUtc(120, today)));
    EXPECT_EQ(records->at(1).value("file"), "setup-b.log");
    EXPECT_EQ(records->at(1).value("lastModified"), rendered(daysAgoAtNoonUtc(95, today)));
}

// Age counts UTC calendar dates rather than elapsed hours: 23:59:59 on the date 90 days back is
// removed, while midnight of the following date counts as 89 days and stays.
TEST_F(CleanupOldLogFiles, CountsCalendarDaysInUtc)
{
    createFile(pathOf("ninety.log"), daysAgoAtNoonUtc(90, today));
    // Less than 90 times 24 hours ago, yet 90 UTC dates back.
    createFile(pathOf("last-minute.log"), QDateTime(today.addDays(-90), QTime(23, 59, 59), Qt::UTC));
    // One second later, on the next UTC date: 89 days.
    createFile(pathOf("first-second.log"), QDateTime(today.addDays(-89), QTime(0, 0), Qt::UTC));

    utils::cleanupOldLogFiles(directory.path());

    if (utcDateChanged())
        GTEST_SKIP() << "the UTC date changed during the clean-up";
    EXPECT_EQ(entriesOf(directory.path()), QStringList{"first-second.log"});
    ASSERT_EQ(records->size(), 2u);
    // Both files are 90 dates old; the one from noon is older than the one from 23:59:59, so it
    // comes first.
    EXPECT_EQ(records->at(0).value("file"), "ninety.log");
    EXPECT_EQ(records->at(1).value("file"), "last-minute.log");
}

// The test expects *.log to match whatever the case, while the QDir::Files filter, given without
// Hidden, passes over the dot file and the directory.
TEST_F(CleanupOldLogFiles, MatchesDotLogInAnyCaseButOnlyVisibleFiles)
{
    for (const char* name : {"UPPER.LOG", "Mixed.Log", ".hidden.log", "notes.txt", "archive.log.gz"})
        createFile(pathOf(name), daysAgoAtNoonUtc(200));
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("folder.log")));
    setModified(pathOf("folder.log"), daysAgoAtNoonUtc(200));

    utils::cleanupOldLogFiles(directory.path());

    EXPECT_EQ(entriesOf(directory.path()), (QStringList{".hidden.log", "archive.log.gz", "folder.log", "notes.txt"}));
    ASSERT_EQ(records->size(), 2u);
    std::vector<std::string> removed{records->at(0).value("file"), records->at(1).value("file")};
    EXPECT_THAT(removed, UnorderedElementsAreArray({"UPPER.LOG", "Mixed.Log"}));
}

// A missing directory lists no entries, so the loop has nothing to remove or log.
TEST_F(CleanupOldLogFiles, MissingDirectoryRemovesAndLogsNothing)
{
    utils::cleanupOldLogFiles(pathOf("missing"));
    EXPECT_TRUE(records->empty());
}

// Points the data location at "<temporary>/home/someone/data", so that the
// fields show whether the user name was taken out.
class CreateAndAddFileOutputHook : public ::testing::Test {
protected:
    // Creating the product directory in advance leaves only the logs directory for the code under
    // test to create.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("home/someone/data/korvane")));
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        // Assigned directly rather than through overwriteLaunchId, so no overwrite record enters
        // the capture.
        utils::launchId = "fixedlaunchid0123456";
        // Its .log suffix matches the clean-up filter, and once a test backdates it past 90 days
        // it is removed.
        oldLog = logDirectory() + QStringLiteral("/updater-production-20200101-0000-old.log");
    }

    QString dataHome() const { return root.filePath(QStringLiteral("home/someone/data")); }
    QString logDirectory() const { return dataHome() + QStringLiteral("/korvane/logs"); }
    static QString anonymized(const QString& path) { return utils::anonymizePath(path); }

    // The paths that a call in this minute or the next one would choose.
    static QStringList candidatePaths(const QString& name)
    {
        // The name carries a stamp of the current minute; swapping in the next minute's stamp
        // covers a call that crosses a minute boundary.
        const QString now = utils::logFilePath(name);
        const QString stamp = utils::logFileStamp(QDateTime::currentDateTime());
        const QString nextStamp = utils::logFileStamp(QDateTime::currentDateTime().addSecs(60));
        return {now, QString(now).replace(stamp, nextStamp)};
    }

    QTemporaryDir root;
    QString oldLog;
    std::shared_ptr<testing_support::capture_hook::list> records = captureGlobalLogger();
};

class CreateAndAddFileOutputHookWithOrWithoutDirectory : public CreateAndAddFileOutputHook,
                                                         public ::testing::WithParamInterface<bool> {};

// When the directory exists, the single removal record must also appear in the new file, which
// holds only if the hook is added before the clean-up runs; without the directory there are no
// records at all.
TEST_P(CreateAndAddFileOutputHookWithOrWithoutDirectory, OpensTheLogFileBeforeTheCleanUpSoItsRecordsReachIt)
{
    const bool logDirectoryExists = GetParam();
    if (logDirectoryExists) {
        ASSERT_TRUE(QDir().mkpath(logDirectory()));
        createFile(oldLog, daysAgoAtNoonUtc(100));
    }

    utils::createAndAddFileOutputHook(flog::global_logger, QStringLiteral("setup"));

    const QStringList logs = QDir(logDirectory()).entryList(QDir::Files);
    // Only the new log file remains; the backdated one has been removed.
    ASSERT_EQ(logs.size(), 1) << logs.join(' ').toStdString();
    EXPECT_TRUE(logs.front().startsWith(QStringLiteral("setup-")));
    EXPECT_TRUE(logs.front().endsWith(QStringLiteral("-fixedlaunchid0123456.log")));
    ASSERT_EQ(records->size(), logDirectoryExists ? 1u : 0u);
    if (logDirectoryExists) {
        EXPECT_EQ(records->front().message, "removing old log file");
    }
    QFile file(QDir(logDirectory()).filePath(logs.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The launch banner must be in the file, which shows the hook wrote to it.
    EXPECT_TRUE(content.contains("=== Launching of a new instance"));
    EXPECT_EQ(content.contains("removing old log file"), logDirectoryExists);
}

INSTANTIATE_TEST_SUITE_P(LogDirectory, CreateAndAddFileOutputHookWithOrWithoutDirectory, ::testing::Bool());

TEST_F(CreateAndAddFileOutputHook, TheHookGoesToTheGivenLogger)
{
    flog::logger logger;
    logger.set_level(flog::level::debug);
    // With an empty name a file is still created; the capture stays empty because this logger is
    // not the global one and the fresh directory has nothing to clean.
    utils::createAndAddFileOutputHook(logger, QString());
    logger.info(__FILE__, __LINE__, "test") << "only in the given logger";

    const QFileInfoList logs = QDir(logDirectory()).entryInfoList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(logs.front().absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("only in the given logger"));
    EXPECT_TRUE(records->empty());
}

TEST_F(CreateAndAddFileOutputHook, ALogDirectoryThatCannotBeCreatedGivesOneErrorAndNoHook)
{
    // A plain file where the logs directory belongs makes mkpath fail.
    QFile blocker(dataHome() + QStringLiteral("/korvane/logs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    flog::logger logger;

    utils::createAndAddFileOutputHook(logger, QStringLiteral("setup"));

    ASSERT_EQ(records->size(), 1u);
    const captured& r = records->front();
    EXPECT_EQ(r.level, flog::level::error);
    EXPECT_EQ(r.message, "Failed to create logs directory");
    EXPECT_THAT(keysOf(r.fields), ElementsAre("func", "directory"));
    EXPECT_EQ(r.value("func"), "utils::createAndAddFileOutputHook");
    EXPECT_EQ(r.value("directory"), anonymized(logDirectory()).toStdString());
    // The user's directory name is masked in the field, leaving /home/.../data.
    EXPECT_THAT(r.value("directory"), ::testing::EndsWith("/home/.../data/korvane/logs"));
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

TEST_F(CreateAndAddFileOutputHook, ALogFileThatCannotBeOpenedGivesOneErrorAndTheCleanUpStillRuns)
{
    ASSERT_TRUE(QDir().mkpath(logDirectory()));
    createFile(oldLog, daysAgoAtNoonUtc(100));
    // Directories at both candidate paths make opening the log file fail, whichever minute the
    // call falls in.
    const QStringList blocked = candidatePaths(QStringLiteral("setup"));
    for (const QString& path : blocked)
        ASSERT_TRUE(QDir().mkpath(path));
    flog::logger logger;

    utils::createAndAddFileOutputHook(logger, QStringLiteral("setup"));

    // The error record comes first, and the clean-up still runs afterwards and removes the old
    // log.
    ASSERT_EQ(records->size(), 2u);
    const captured& failure = records->at(0);
    EXPECT_EQ(failure.level, flog::level::error);
    EXPECT_EQ(failure.message, "Failed to add FileOutputHook");
    EXPECT_THAT(keysOf(failure.fields), ElementsAre("func", "filepath"));
    EXPECT_EQ(failure.value("func"), "utils::createAndAddFileOutputHook");
    EXPECT_THAT(failure.value("filepath"), ::testing::AnyOf(anonymized(blocked[0]).toStdString(),
                                                            anonymized(blocked[1]).toStdString()));
    EXPECT_THAT(failure.value("filepath"), ::testing::HasSubstr("/home/.../data/korvane/logs/setup-"));
    EXPECT_EQ(records->at(1).message, "removing old log file");
    EXPECT_FALSE(QFileInfo::exists(oldLog));
    for (const QString& path : blocked)
        EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(CreateAndAddFileOutputHook, AHostileLaunchIdStillGivesAFileInTheLogDirectory)
{
    // The slashes become underscores, so only dots remain in the name and the file stays inside
    // the logs directory; the next line clears the overwrite's own debug record.
    utils::overwriteLaunchId("../../escaped");
    records->clear();

    utils::createAndAddFileOutputHook(flog::global_logger, QStringLiteral("setup"));

    EXPECT_TRUE(records->empty());
    const QStringList logs = QDir(logDirectory()).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.front().endsWith(QStringLiteral("-.._.._escaped.log"))) << logs.front().toStdString();
    // Nothing was created outside the logs directory.
    EXPECT_EQ(entriesOf(dataHome()), QStringList{"korvane"});
    EXPECT_EQ(entriesOf(dataHome() + QStringLiteral("/korvane")), QStringList{"logs"});
}

} // namespace
