// Runs the real updater as a user would, with shell scripts standing in for
// the setup program and the main program.

#include "testing/printable.h"
#include "testing/program_report.h"
#include "testing/updater_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using report = testing_support::program_report;
using testing_support::exitCodeField;
using testing_support::run_result;
using testing_support::expectSuccessfulRunInLog;
using testing_support::messagesOf;

// The path of the built updater binary comes from the UPDATER_PATH macro.
const QString updater = QStringLiteral(UPDATER_PATH);

// Each test gets a fresh data folder, given to the updater as XDG_DATA_HOME, and a work folder for
// scripts and FIFOs. By default both the setup script and the main script report and exit with 0.
class Updater : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(work.isValid());
    }

    // A script that reports to `to` and exits with `exitCode`.
    static QString writeProgram(const QString& path, const report& to, int exitCode = 0)
    {
        return testing_support::writeProgram(path, to, "exit " + QByteArray::number(exitCode));
    }

    // The process environment copies the test's own and adds only XDG_DATA_HOME. inChild runs in
    // the child after fork and before the updater's exec, so it can change the descriptors the
    // updater starts with.
    void start(QProcess& process, const QStringList& arguments, const std::function<void()>& inChild = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        process.setProcessEnvironment(environment);
        if (inChild)
            process.setChildProcessModifier(inChild);
        process.start(updater, arguments);
    }

    run_result run(const QStringList& arguments, const std::function<void()>& inChild = {})
    {
        QProcess process;
        start(process, arguments, inChild);
        // Waits up to 30000 ms for the updater to end.
        return testing_support::finishedRun(process, 30000);
    }

    QString logDirectory() const { return data.filePath("korvane/logs"); }

    QStringList logFiles(const QString& pattern) const
    {
        return QDir(logDirectory()).entryList({pattern}, QDir::Files, QDir::Name);
    }

    QString updaterLogPath() const
    {
        const QStringList files = logFiles("updater-production-*.log");
        EXPECT_EQ(files.size(), 1);
        // With no log file an empty path is returned; the EXPECT above has already failed the
        // test.
        return files.isEmpty() ? QString() : QDir(logDirectory()).filePath(files.front());
    }

    QStringList updaterLog() const { return testing_support::logFileLines(updaterLogPath()); }

    // Restarted programs report this folder as their working directory because main makes it
    // current.
    QString updaterDirectory() const { return QFileInfo(updater).canonicalPath(); }

    QTemporaryDir data;
    QTemporaryDir work;
    report setupReport{work.filePath("setup.fifo")};
    report restartReport{work.filePath("restart.fifo")};
    const QString setup = writeProgram(work.filePath("setup.sh"), setupReport);
    // data and work are declared first, so work.filePath is usable in these initialisers.
    const QString korvane = writeProgram(work.filePath("korvane.sh"), restartReport);
};

// patience is for the detached restart, which may report after the updater has ended. none suits
// the setup program, which ended before the updater did.
const std::chrono::seconds patience(20);
const std::chrono::milliseconds none(0);

TEST_F(Updater, WithoutArgumentsReportsTheMissingSetupAndTouchesNoLogFile)
{
    const run_result result = run({});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err.toStdString(), HasSubstr("no setup program filename was given"));
    // The updater did not even create its data folder.
    EXPECT_FALSE(QFileInfo::exists(data.filePath("korvane")));

    ASSERT_TRUE(QDir().mkpath(logDirectory()));
    QFile old(QDir(logDirectory()).filePath("updater-production-20200101-0000-old.log"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A log file aged 120 days is left in place after a second such run, so this path leaves the
    // log directory untouched.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addDays(-120), QFileDevice::FileModificationTime));
    old.close();

    EXPECT_EQ(run({}).exitCode, 1);
    EXPECT_EQ(QDir(logDirectory()).entryList(QDir::Files), QStringList({"updater-production-20200101-0000-old.log"}));
}

TEST_F(Updater, SetupOptionNotGivenAsNameEqualsValueCountsAsMissing)
{
    // A separate value, an empty value, other letter cases, and an option placed after the first
    // "--" are all treated as a missing setup option.
    const QStringList cases[] = {
        {"--setup", setup, "--", korvane},
        {"--setup=", "--", korvane},
        {"--SETUP=" + setup, "--", korvane},
        {"--Setup=" + setup},
        {"--", "--setup=" + setup, korvane},
        {"--", korvane, "--setup=" + setup},
    };
    for (const QStringList& arguments : cases) {
        const run_result result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_THAT(result.err.toStdString(), HasSubstr("no setup program filename was given"));
    }
    // Both reports are empty, so no setup and no main program was started by any case.
    EXPECT_THAT(setupReport.read(none), IsEmpty());
    EXPECT_THAT(restartReport.read(none), IsEmpty());
}

TEST_F(Updater, FirstSetupOptionWins)
{
    report otherReport(work.filePath("other.fifo"));
    const QString other = writeProgram(work.filePath("other.sh"), otherReport);

    EXPECT_EQ(run({"--setup=" + setup, "--setup=" + other}).exitCode, 0);

    EXPECT_THAT(setupReport.read(none), Not(IsEmpty()));
    EXPECT_THAT(otherReport.read(none), IsEmpty());
}

TEST_F(Updater, SetupPathKeepsEverythingAfterTheFirstEquals)
{
    const QString path = writeProgram(work.filePath("a=b/setup = 2.sh"), setupReport);

    EXPECT_EQ(run({"--setup=" + path}).exitCode, 0);

    // For "--setup=<dir>/a=b/setup = 2.sh", argValue keeps "<dir>/a=b/setup = 2.sh" whole.
    EXPECT_THAT(setupReport.read(none), Not(IsEmpty()));
}

TEST_F(Updater, ConsoleAndDebugOptionsLeaveTheRunAsItIs)
{
    // The "=x" forms do not match the exact option words, and neither form changes the outcome.
    const QStringList cases[] = {{"--console", "--debugupdater"}, {"--console=x", "--debugupdater=x"}};
    for (const QStringList& options : cases) {
        EXPECT_EQ(run(options + QStringList{"--setup=" + setup, "--", korvane}).exitCode, 0);
        EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory()));
    }
}

TEST_F(Updater, EmptyLaunchIdKeepsTheDrawnOne)
{
    const run_result result = run({"--launchid=", "--setup=" + setup});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.out.toStdString(), Not(HasSubstr("overwriting launch id")));
    const QStringList files = logFiles("updater-production-*.log");
    ASSERT_EQ(files.size(), 1);
    // The drawn id reads as twenty lower-case letters or digits after the date and time parts.
    EXPECT_TRUE(QRegularExpression("^updater-production-\\d{8}-\\d{4}-[a-z0-9]{20}\\.log$").match(files.front()).hasMatch())
        << files.front().toStdString();
}

struct launchIdCase {
    // given is the raw byte string passed on the command line; used is the id the logs must carry.
    QByteArray given;
    QString used;
};

void PrintTo(const launchIdCase& c, std::ostream* os)
{
    *os << testing_support::printable(c.given.toStdString());
}

class UpdaterLaunchId : public Updater, public ::testing::WithParamInterface<launchIdCase> {};

// The setup program's log lies in the log directory and its name holds only
// letters, digits, ".", "_" and "-", whatever the id: nothing a code page, a
// shell or a batch file could read as a separator, a quote or a command.
TEST_P(UpdaterLaunchId, NamesBothLogFilesInTheLogDirectory)
{
    const QString used = GetParam().used;
    const run_result result = run({"--setup=" + setup, "--launchid=" + QString::fromUtf8(GetParam().given)});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.out.toStdString(), HasSubstr("overwriting launch id"));
    // The overwrite record ends with " next=<used>" on its own line.
    EXPECT_THAT(result.out.toStdString(), HasSubstr(" next=" + used.toStdString() + "\n"));
    EXPECT_EQ(logFiles("updater-production-*-" + used + ".log").size(), 1);
    const QStringList setupArguments = setupReport.read(none);
    ASSERT_EQ(setupArguments.size(), 3);
    EXPECT_EQ(setupArguments[1], "/SILENT");
    const QString setupLog = setupArguments[2].mid(QStringLiteral("/LOG=").size());
    EXPECT_THAT(setupArguments[2].toStdString(), StartsWith("/LOG="));
    EXPECT_EQ(QFileInfo(setupLog).path(), logDirectory());
    EXPECT_TRUE(QRegularExpression("^setup-\\d{8}-\\d{4}-[A-Za-z0-9._-]+\\.log$").match(QFileInfo(setupLog).fileName()).hasMatch())
        << setupLog.toStdString();
    EXPECT_TRUE(setupLog.endsWith("-" + used + ".log")) << setupLog.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ids, UpdaterLaunchId,
    ::testing::Values(launchIdCase{"abc", "abc"}, launchIdCase{"..", ".."},
                      launchIdCase{"..\xef\xbc\xbc..\xef\xbc\xbc" "evil", "..___..___evil"},
                      launchIdCase{"..\\..\\evil", ".._.._evil"}, launchIdCase{"../../evil", ".._.._evil"},
                      launchIdCase{"a\xef\xbc\x8f" "b\xef\xbc\x82" "c", "a___b___c"},
                      launchIdCase{"\xc2\xa5" "x", "__x"}, launchIdCase{"a&b^c%1!d!$e;f", "a_b_c_1_d__e_f"},
                      launchIdCase{"two words", "two_words"}, launchIdCase{"\xc3\xa9t\xc3\xa9", "__t__"},
                      launchIdCase{"a\x01" "b\tc\x7f", "a_b_c_"}, launchIdCase{QByteArray(200, 'x'), QString(200, 'x')}));

TEST_F(Updater, LaunchIdWithoutSetupIsStillLoggedFirst)
{
    const run_result result = run({"--launchid=abc"});

    // The id is replaced before the setup option is checked, so it appears even though the run
    // fails with 1.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out.toStdString(), HasSubstr("overwriting launch id"));
    EXPECT_THAT(result.err.toStdString(), HasSubstr("no setup program filename was given"));
}

TEST_F(Updater, NoRestartCommandLineStartsNothing)
{
    // A trailing "--" alone gives an empty restart line, the same as no separator.
    const QStringList cases[] = {{"--setup=" + setup}, {"--setup=" + setup, "--"}};
    for (const QStringList& arguments : cases) {
        const run_result result = run(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_THAT(result.out.toStdString(), HasSubstr("no relaunch arguments given, will simply quit"));
        // The exit code logged on standard output must agree with the process's own.
        EXPECT_EQ(exitCodeField(result.out), "0");
    }
    EXPECT_THAT(restartReport.read(none), IsEmpty());
}

TEST_F(Updater, SecondSeparatorBelongsToTheRestartCommandLine)
{
    EXPECT_EQ(run({"--setup=" + setup, "--", korvane, "a", "--", "--setup=x", "--console"}).exitCode, 0);

    // Only the first "--" splits, so the later "--" and options go to the restarted program
    // unchanged.
    EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory(), "a", "--", "--setup=x", "--console"));
}

TEST_F(Updater, NonAsciiArgumentsArriveUnchanged)
{
    const QString strange = QStringLiteral(u"J\u00f6rg \u66f4\u65b0 \u2713");
    const QString path = writeProgram(work.filePath(strange + "/setup.sh"), setupReport);

    EXPECT_EQ(run({"--setup=" + path, "--", korvane, strange}).exitCode, 0);

    EXPECT_THAT(setupReport.read(none), Not(IsEmpty()));
    EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory(), strange));
}

TEST_F(Updater, ExitCodeFieldEqualsTheProcessExitCode)
{
    report failingReport(work.filePath("failing.fifo"));
    const struct {
        QString setupProgram;
        int exitCode;
    } cases[] = {
        {setup, 0},
        {writeProgram(work.filePath("failing.sh"), failingReport, 3), 1},
        {work.filePath("missing.sh"), 1},
    };
    for (const auto& c : cases) {
        const run_result result = run({"--setup=" + c.setupProgram, "--", korvane});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.setupProgram.toStdString();
        EXPECT_EQ(exitCodeField(result.out), QString::number(c.exitCode));
    }
}

TEST_F(Updater, SuccessfulRunRestartsTheMainProgramInTheUpdaterDirectory)
{
    const run_result result = run({"--setup=" + setup, "--launchid=abc", "--", korvane, "--open", "file name"});

    EXPECT_EQ(result.exitCode, 0);
    // The setup program also runs in the updater's folder and is told "/SILENT".
    EXPECT_THAT(setupReport.read(none).mid(0, 2), ElementsAre(updaterDirectory(), "/SILENT"));
    EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory(), "--open", "file name"));
    expectSuccessfulRunInLog(updaterLog());
}

TEST_F(Updater, RunsWithoutUsableStandardOutput)
{
    report failingReport(work.filePath("failing.fifo"));
    const QString failing = writeProgram(work.filePath("failing.sh"), failingReport, 3);
    const std::function<void()> children[] = {
        [] {
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        },
        [] {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
            dup2(full, STDERR_FILENO);
        },
    };
    for (const auto& inChild : children) {
        QDir(logDirectory()).removeRecursively();
        EXPECT_EQ(run({"--setup=" + setup, "--", korvane}, inChild).exitCode, 0);
        EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory()));
        expectSuccessfulRunInLog(updaterLog());

        // Error lines, which go to standard error, must not end up in the log file a second time.
        QDir(logDirectory()).removeRecursively();
        EXPECT_EQ(run({"--setup=" + failing, "--", korvane}, inChild).exitCode, 1);
        EXPECT_EQ(updaterLog().filter("setup process did not finish correctly").size(), 1);
        // The log file starts with its own header lines, which shows it was created fresh for this
        // run.
        EXPECT_EQ(messagesOf(updaterLog()).mid(0, 3), QStringList({"", QString(61, '='), "=== Launching of a new instance"}));
    }
}

// What a probing program reports about itself after its arguments: the
// signals it was started with ignored, the targets of its open descriptors
// and, for a setup program, those of its parent's (the updater's) from 3 on.
struct probe {
    // These are the raw SigIgn mask, each "fd" target and each "parent" target numbered 3 or
    // higher.
    std::optional<quint64> ignoredSignals;
    std::vector<std::string> descriptors;
    std::vector<std::string> parentDescriptors;
};

probe probeOf(const QStringList& lines)
{
    probe result;
    for (const QString& line : lines) {
        // A line such as "parent 5 /x/log" gives number "5" and target "/x/log". For an "fd" line
        // the target is taken the same way, from the third word on.
        const QString number = line.section(' ', 1, 1);
        const std::string target = line.section(' ', 2).toStdString();
        if (line.startsWith("SigIgn:"))
            result.ignoredSignals = line.section('\t', 1).trimmed().toULongLong(nullptr, 16);
        else if (line.startsWith("fd "))
            result.descriptors.push_back(target);
        else if (line.startsWith("parent ") && number.toInt() > 2)
            result.parentDescriptors.push_back(target);
    }
    return result;
}

void expectStartedWithDefaultSigpipeAction(const probe& started)
{
    ASSERT_TRUE(started.ignoredSignals.has_value());
    // Signal n is bit n-1 of the mask. SIGPIPE's bit must be clear, meaning the program did not
    // start with SIGPIPE ignored.
    EXPECT_EQ(*started.ignoredSignals & (quint64(1) << (SIGPIPE - 1)), 0u);
}

enum class parent_listed { no, yes };

// A program that reports its arguments, then what `probe` reads, then runs `tail`.
QString writeProbe(const QString& path, const report& to, parent_listed parent, const QByteArray& tail = "exit 0")
{
    const QByteArray parentListing =
        parent == parent_listed::yes ? "find /proc/$PPID/fd -mindepth 1 -printf 'parent %f %l\\n'; " : "";
    // $$ is the script's own process; for a setup program $PPID is the updater. The listing goes
    // to the report's path, and "end" closes it.
    const QByteArray listing = "{ grep SigIgn /proc/$$/status; find /proc/$$/fd -mindepth 1 -printf 'fd %f %l\\n'; " +
                               parentListing + "echo end; } > '" + to.path.toUtf8() + "'\n";
    return testing_support::writeProgram(path, to, listing + tail);
}

// A FIFO that a program waits on with "read go < path" until the test opens it.
class gate {
public:
    explicit gate(const QString& path) : path(path)
    {
        mkfifo(QFile::encodeName(path).constData(), 0600);
        // Opening read-write keeps this call from blocking on the FIFO. O_CLOEXEC keeps the
        // descriptor out of the updater and its children.
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    }
    gate(const gate&) = delete;
    gate& operator=(const gate&) = delete;
    ~gate() { close(fd); }

    // The written line is what "read go" in the waiting program consumes.
    void open() { EXPECT_EQ(::write(fd, "go\n", 3), 3); }

    const QString path;

private:
    int fd = -1;
};

// Leaves the updater nothing of the test's descriptors but 0, 1 and 2, so
// whatever else it holds it opened itself.
void keepOnlyStandardDescriptors()
{
    // Descriptors from 3 up are marked close-on-exec rather than closed, so they vanish at the
    // updater's exec.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

TEST_F(Updater, StartedProgramsInheritNothingTheUpdaterOpened)
{
    const QString setupProbe = writeProbe(work.filePath("probe-setup.sh"), setupReport, parent_listed::yes);
    const QString korvaneProbe = writeProbe(work.filePath("probe-korvane.sh"), restartReport, parent_listed::no);

    EXPECT_EQ(run({"--setup=" + setupProbe, "--", korvaneProbe}, keepOnlyStandardDescriptors).exitCode, 0);

    ASSERT_THAT(setupReport.read(none), Not(IsEmpty()));
    const probe setupProbed = probeOf(setupReport.read(none));
    ASSERT_THAT(restartReport.read(patience), Not(IsEmpty()));
    const probe restarted = probeOf(restartReport.read(patience));
    ASSERT_THAT(restarted.descriptors, Not(IsEmpty()));
    const std::string logFile = QFileInfo(updaterLogPath()).canonicalFilePath().toStdString();
    // The setup program's parent is the updater while it runs.
    EXPECT_THAT(setupProbed.parentDescriptors, Contains(logFile));
    for (const probe& started : {setupProbed, restarted}) {
        EXPECT_THAT(started.descriptors, Not(Contains(logFile)));
        // No descriptor the updater opened, the log file included, may appear in either started
        // program.
        for (const std::string& opened : setupProbed.parentDescriptors)
            EXPECT_THAT(started.descriptors, Not(Contains(opened)));
    }
}

enum class reader_gone { beforeStart, whileSetupRuns };

struct broken_pipe_case {
    const char* name;
    reader_gone when;
};

void PrintTo(const broken_pipe_case& c, std::ostream* os)
{
    *os << c.name;
}

class UpdaterWithBrokenPipe : public Updater, public ::testing::WithParamInterface<broken_pipe_case> {};

// The program that started the updater with piped output may end before it.
TEST_P(UpdaterWithBrokenPipe, RunsToTheEndAndStartsProgramsWithTheDefaultSigpipeAction)
{
    const broken_pipe_case c = GetParam();
    gate release(work.filePath("release.fifo"));
    const QString setupProbe = writeProbe(work.filePath("probe-setup.sh"), setupReport, parent_listed::no,
                                          "read go < '" + release.path.toUtf8() + "'");
    const QString korvaneProbe = writeProbe(work.filePath("probe-korvane.sh"), restartReport, parent_listed::no);
    int output[2];
    // O_CLOEXEC keeps both ends out of the children. Only the dup2 copies in the updater's child
    // lose that flag.
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const auto readerGoes = [&] {
        close(output[0]);
        release.open();
    };
    const int writeEnd = output[1];

    if (c.when == reader_gone::beforeStart)
        readerGoes();
    QProcess process;
    start(process, {"--setup=" + setupProbe, "--", korvaneProbe}, [writeEnd] {
        dup2(writeEnd, STDOUT_FILENO);
        dup2(writeEnd, STDERR_FILENO);
    });
    // After this close only the updater holds the write end, so closing the read end leaves it a
    // pipe with no reader.
    close(writeEnd);
    EXPECT_THAT(setupReport.read(patience), Not(IsEmpty()));
    // The setup program has reported and is now blocked on the gate, so the reader goes away
    // mid-run; readerGoes then releases it.
    if (c.when == reader_gone::whileSetupRuns)
        readerGoes();
    EXPECT_EQ(testing_support::finishedRun(process, 30000).exitCode, 0);
    expectSuccessfulRunInLog(updaterLog());
    const probe setupProbed = probeOf(setupReport.read(none));
    ASSERT_THAT(restartReport.read(patience), Not(IsEmpty()));
    const probe restarted = probeOf(restartReport.read(patience));
    // Both started programs must not have SIGPIPE in their ignored set, whatever the updater does
    // about the broken pipe.
    expectStartedWithDefaultSigpipeAction(setupProbed);
    expectStartedWithDefaultSigpipeAction(restarted);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, UpdaterWithBrokenPipe,
    ::testing::Values(broken_pipe_case{"goneBeforeStart", reader_gone::beforeStart},
                      broken_pipe_case{"goneWhileSetupRuns", reader_gone::whileSetupRuns}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest peak resident size of the children waited for so far, in KiB.
long peakMemoryOfChildren()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // RUSAGE_CHILDREN only covers children that have ended and been waited for, and ru_maxrss is
    // in KiB.
    return usage.ru_maxrss;
}

TEST_F(Updater, SetupProgramOutputIsNotKeptInMemory)
{
    EXPECT_EQ(run({"--setup=" + setup}).exitCode, 0);
    // The baseline is the peak after a quiet run, for comparison with the loud one.
    const long usual = peakMemoryOfChildren();
    const QString loud = testing_support::writeProgram(
        work.filePath("loud.sh"), setupReport, "head -c 536870912 /dev/zero && head -c 536870912 /dev/zero >&2");

    EXPECT_EQ(run({"--setup=" + loud, "--", korvane}).exitCode, 0);

    EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory()));
    // The peak may grow by less than 16 MiB over the quiet run.
    EXPECT_LT(peakMemoryOfChildren(), usual + 16 * 1024) << "usual peak " << usual << " KiB";
}

TEST_F(Updater, SetupProgramReadingItsInputSeesItsEnd)
{
    const QString reading =
        testing_support::writeProgram(work.filePath("reading.sh"), setupReport, "cat > /dev/null");

    EXPECT_EQ(run({"--setup=" + reading, "--", korvane}).exitCode, 0);

    EXPECT_THAT(restartReport.read(patience), ElementsAre(updaterDirectory()));
}

} // namespace
