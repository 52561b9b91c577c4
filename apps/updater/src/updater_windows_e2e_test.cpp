// Runs the real updater.exe as a user would, with copies of a small Windows
// program standing in for the setup program and the main program. The data
// location is the user's local application data folder, which parallel tests
// share, so each run has a launch id of its own to find its log files by.

#include "testing/updater_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing_support::exitCodeField;
using testing_support::expectSuccessfulRunInLog;
using testing_support::messagesOf;
using testing_support::run_result;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const QString updater = QStringLiteral(UPDATER_PATH);
const QString programStub = QStringLiteral(PROGRAM_STUB_PATH);
const QString ansiProgramStub = QStringLiteral(PROGRAM_STUB_ANSI_PATH);

// The lines of what a stub at `program` reported; empty while there is no report.
QStringList reportOf(const QString& program)
{
    QFile report(program.chopped(4) + ".report");
    if (!report.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(report.readAll()).split('\n');
    lines.removeLast();
    return lines;
}

// The restarted program is detached and signals nothing, so its report is
// looked for until it appears or the deadline passes.
QStringList awaitReportOf(const QString& program)
{
    QElapsedTimer waited;
    waited.start();
    QStringList report;
    while ((report = reportOf(program)).isEmpty() && waited.elapsed() < 20000)
        QThread::msleep(50);
    return report;
}

QString nativeDirectoryOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).canonicalPath());
}

class WindowsUpdater : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("LOCALAPPDATA"));
        useNewLaunchId();
    }

    void TearDown() override
    {
        for (const QString& id : usedLaunchIds)
            for (const QString& file : logFiles("*-" + id + ".log"))
                QFile::remove(QDir(logDirectory()).filePath(file));
    }

    // Gives the next run a launch id of its own.
    void useNewLaunchId()
    {
        launchId = "e2e" + QString::number(QRandomGenerator::global()->generate64(), 36);
        usedLaunchIds.append(launchId);
    }

    // A copy of a stub (the wide-entry one unless told) at `name` inside the work folder.
    QString stub(const QString& name, const QString& from = programStub)
    {
        const QString path = work.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QFile::copy(from, path)) << path.toStdString();
        return path;
    }

    // Runs the updater with this test's launch id; the stubs end as `stubEnd` says.
    run_result run(const QStringList& arguments, const QString& stubEnd = "0")
    {
        return runWithLaunchId(launchId, arguments, stubEnd);
    }

    run_result runWithLaunchId(const QString& id, const QStringList& arguments, const QString& stubEnd = "0")
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PROGRAM_STUB_END", stubEnd);
        process.setProcessEnvironment(environment);
        process.start(updater, QStringList{"--launchid=" + id} + arguments);
        return testing_support::finishedRun(process, 60000);
    }

    static QString logDirectory()
    {
        return QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA")) + "/korvane/logs";
    }

    static QStringList logFiles(const QString& pattern)
    {
        return QDir(logDirectory()).entryList({pattern}, QDir::Files, QDir::Name);
    }

    QStringList updaterLog() const
    {
        const QStringList files = logFiles("updater-production-*-" + launchId + ".log");
        EXPECT_EQ(files.size(), 1);
        if (files.isEmpty())
            return {};
        return testing_support::logFileLines(QDir(logDirectory()).filePath(files.front()));
    }

    QTemporaryDir work;
    QString launchId;
    QStringList usedLaunchIds;
    const QString updaterDirectory = nativeDirectoryOf(updater);
};

TEST_F(WindowsUpdater, SuccessfulRunRestartsTheMainProgramWithItsArgumentsUnchanged)
{
    const QString setup = stub("setup.exe");
    const QString korvane = stub("korvane.exe");
    const QStringList arguments{
        "--open",
        "file name with blanks",
        "say \"hi\"",
        QStringLiteral(u"J\u00f6rg \u66f4\u65b0 \u2713"),
        "C:\\folder with blank\\",
        "",
    };

    const run_result result = run(QStringList{"--setup=" + setup, "--", korvane} + arguments);

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList setupReport = reportOf(setup);
    ASSERT_EQ(setupReport.size(), 3);
    EXPECT_EQ(setupReport[0], updaterDirectory);
    EXPECT_EQ(setupReport[1], "/SILENT");
    EXPECT_THAT(setupReport[2].toStdString(), StartsWith("/LOG="));
    const QFileInfo setupLog(setupReport[2].mid(QStringLiteral("/LOG=").size()));
    EXPECT_EQ(QDir::cleanPath(setupLog.absolutePath()).toLower(), QDir::cleanPath(logDirectory()).toLower());
    const QRegularExpression setupLogName("^setup-\\d{8}-\\d{4}-" + launchId + "\\.log$");
    EXPECT_TRUE(setupLogName.match(setupLog.fileName()).hasMatch())
        << setupLog.fileName().toStdString();
    EXPECT_THAT(awaitReportOf(korvane), ElementsAreArray(QStringList{updaterDirectory} + arguments));
    expectSuccessfulRunInLog(updaterLog());
}

// A fullwidth backslash reaches a program that reads its command line in the
// ANSI code page as a real one; the launch id must not carry it there.
TEST_F(WindowsUpdater, LaunchIdLeadsNoSetupLogOutOfTheLogDirectoryForAnAnsiSetupProgram)
{
    const QString setup = stub("ansi/setup.exe", ansiProgramStub);
    const QString fullwidthBackslash = QStringLiteral(u"\uff3c");
    const QString up = ".." + fullwidthBackslash;
    const QString hostileId = up + up + up + launchId;
    const QString usedId = "..___..___..___" + launchId;
    usedLaunchIds.append(usedId);

    const run_result result = runWithLaunchId(hostileId, {"--setup=" + setup});

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_THAT(result.out.toStdString(), HasSubstr(" next=" + usedId.toStdString()));
    const QStringList setupReport = reportOf(setup);
    ASSERT_EQ(setupReport.size(), 3);
    EXPECT_THAT(setupReport[2].toStdString(), StartsWith("/LOG="));
    const QString setupLog = QDir::fromNativeSeparators(setupReport[2].mid(QStringLiteral("/LOG=").size()));
    // As received, before any cleaning: the log directory, then one plain name.
    EXPECT_EQ(setupLog.section('/', 0, -2).toLower(), logDirectory().toLower()) << setupLog.toStdString();
    EXPECT_TRUE(QRegularExpression("^setup-\\d{8}-\\d{4}-" + QRegularExpression::escape(usedId) + "\\.log$")
                    .match(setupLog.section('/', -1))
                    .hasMatch())
        << setupLog.toStdString();
}

TEST_F(WindowsUpdater, SetupPathWithABlankIsRun)
{
    const QString setup = stub("setup folder/setup program.exe");

    const run_result result = run({"--setup=" + setup});

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_THAT(reportOf(setup).mid(0, 2), ElementsAre(updaterDirectory, "/SILENT"));
    EXPECT_THAT(updaterLog().filter("no relaunch arguments given, will simply quit"), Not(IsEmpty()));
}

TEST_F(WindowsUpdater, FailedRunsExitWithOneAndRestartNothing)
{
    const struct {
        const char* what;
        QString setupProgram;
        QString stubEnd;
        QString korvane;
        const char* record;
        bool setupRuns;
    } cases[] = {
        {"setup exit code 3", stub("exits/setup.exe"), "3", stub("exits/korvane.exe"),
         "setup process did not finish correctly", true},
        // An access violation, which Qt counts as a crash.
        {"setup crash", stub("crashes/setup.exe"), "crash", stub("crashes/korvane.exe"), "setup process crashed", true},
        {"setup missing", work.filePath("missing/setup.exe"), "0", stub("missing/korvane.exe"), "setup process failed",
         false},
        {"restart failing", stub("restart/setup.exe"), "0", work.filePath("restart/missing.exe"),
         "failed to relaunch korvane", true},
    };
    for (const auto& c : cases) {
        useNewLaunchId();

        const run_result result = run({"--setup=" + c.setupProgram, "--", c.korvane, "argument"}, c.stubEnd);

        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(exitCodeField(result.out), "1") << c.what;
        const QStringList log = updaterLog();
        EXPECT_THAT(messagesOf(log), ::testing::Contains(c.record)) << c.what;
        EXPECT_THAT(log.filter("relaunched korvane successfully"), IsEmpty()) << c.what;
        EXPECT_EQ(reportOf(c.setupProgram).isEmpty(), !c.setupRuns) << c.what;
        EXPECT_THAT(reportOf(c.korvane), IsEmpty()) << c.what;
    }
}

TEST_F(WindowsUpdater, WithoutSetupOptionStartsNothingAndWritesNoLogFile)
{
    const QString korvane = stub("korvane.exe");

    const run_result result = run({"--setup", "--", korvane});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err.toStdString(), HasSubstr("no setup program filename was given"));
    EXPECT_THAT(logFiles("*-" + launchId + ".log"), IsEmpty());
    EXPECT_THAT(reportOf(korvane), IsEmpty());
}

} // namespace
