/*
 * Tests UpdateApp inside the test process. UpdateAppRun gives each test a temporary home as Qt's
 * data location and current directory, process arguments and a capture of the global logger's
 * records. Setup and main programs are scripts that report their working directory and arguments
 * through program_report. slotRecords turns the records of UpdateApp's slots into short lines for
 * comparison. A parameterised suite covers each way the setup program can end; other tests cover
 * the setup's arguments, masking, the timer, values without a key, crash handling and the
 * meta-object.
 */
#include "update_app.h"

#include "flog.h"
#include "platform/win32_posix.h"
#include "testing/capture_hook.h"
#include "testing/program_report.h"
#include "utils.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::capture_hook;
using testing_support::program_report;
using testing_support::writeProgram;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

namespace {

char programName[] = "updater";
char consoleOption[] = "--console";
char separator[] = "--";
char restartProgram[] = "korvane";
// argv entries must be writable char*, hence the non-const arrays. The null entry ends the list,
// and SetUp passes a count of 4.
char* processArguments[] = {programName, consoleOption, separator, restartProgram, nullptr};

// A run of UpdateApp in a temporary home: Qt's data location, the current
// directory and the child programs all live there.
class UpdateAppRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(path("home/someone/data")));
        // The data location, and with it the log directory, lands under the temporary home.
        qputenv("XDG_DATA_HOME", path("home/someone/data").toUtf8());
        ASSERT_TRUE(QDir::setCurrent(home.path()));
        platform::setArguments(4, processArguments);
        // Captures records from here on, so every record of the test's UpdateApp is seen.
        records = testing_support::captureGlobalLogger();
    }

    QString path(const QString& relative) const { return QDir(home.path()).filePath(relative); }
    // How a path under the temporary home reads once anonymised, whatever the
    // temporary folder's own path holds; `relative` is given as it must read.
    std::string anonymised(const std::string& relative) const
    {
        // The temporary folder's own path is anonymised the same way, so the expected text never
        // depends on where the folder was made.
        return utils::anonymizePath(home.path()).toStdString() + "/" + relative;
    }

    // Runs the event loop to its end; returns its result.
    int run(const QString& setup, const QStringList& restart)
    {
        UpdateApp app(setup, restart);
        // The app object's text is taken while the app exists, to compare later with the "obj"
        // field of the start record.
        appText = flog::obj(&app).value;
        return app.exec();
    }

    // "message key=value" for every record of UpdateApp's slots, the field after "obj".
    std::vector<std::string> slotRecords() const
    {
        std::vector<std::string> lines;
        for (const auto& r : *records) {
            // fields[0] holds the function name. Records from outside UpdateApp and the
            // constructor's start record are skipped.
            if (r.fields[0].value.rfind("UpdateApp::", 0) != 0 || r.fields[0].value == "UpdateApp::UpdateApp")
                continue;
            std::string line = r.message;
            // fields[1] is "obj"; the field after it is appended when present. For example,
            // "updater status" with status=Started reads "updater status status=Started", and
            // "setup finished correctly" stays bare.
            if (r.fields.size() > 2)
                line += " " + r.fields[2].key + "=" + r.fields[2].value;
            lines.push_back(line);
        }
        return lines;
    }

    const testing_support::captured& record(const std::string& message) const
    {
        for (const auto& r : *records)
            if (r.message == message)
                return r;
        // Throwing makes a missing record fail the test instead of reading past the list.
        throw std::runtime_error("no record " + message);
    }

    QString setupProgram(const QString& relative, const QByteArray& tail = "exit 0")
    {
        // The default tail "exit 0" makes a setup program that succeeds.
        return writeProgram(path(relative), setupReport, tail);
    }
    QString mainProgram(const QString& relative) { return writeProgram(path(relative), restartReport); }

    // What a program reported: its working directory first, then its arguments.
    static QStringList reported(program_report& report) { return report.read(std::chrono::seconds(20)); }
    // A failed run must start no main program, not even a moment later.
    bool mainProgramRan() { return !restartReport.read(std::chrono::milliseconds(500)).isEmpty(); }

    // The canonical path is used because it is the form a program's reported working directory
    // must match.
    QString workingDirectory() const { return QDir(home.path()).canonicalPath(); }

    QTemporaryDir home;
    // home is declared earlier, so it already exists when path() builds these FIFO paths; members
    // initialise in declaration order.
    program_report setupReport{path("setup.fifo")};
    program_report restartReport{path("restart.fifo")};
    std::shared_ptr<capture_hook::list> records;
    std::string appText;
};

// The restart command line a run is given: none, a main program that reports
// its start, or a program that does not exist.
enum class restart_line { none, mainProgram, missingProgram };

// How the setup program ends, with one kind of restart command line, and what
// the run must show for it. In `records`, "{setup}" and "{korvane}" stand for
// the anonymised paths of the setup program and of the restart command line's
// program.
struct setup_end_case {
    const char* name;
    // The setup script's last command; null for a setup program that does not exist.
    const char* setupEnd;
    restart_line restart;
    int exitCode;
    std::vector<std::string> records;
    // The "args" of the restart's record; null when the run makes none with it.
    const char* relaunchArgs;
    bool mainProgramRestarted;
};

// Only the name is printed, so a failure names its case instead of dumping every field.
void PrintTo(const setup_end_case& c, std::ostream* os)
{
    *os << c.name;
}

const QStringList mainProgramArguments{"--after-update", "second arg"};

std::vector<std::string> withPaths(std::vector<std::string> lines, const QString& setup, const QString& korvane)
{
    for (std::string& line : lines)
        line = QString::fromStdString(line)
                   .replace("{setup}", utils::anonymizePath(setup))
                   .replace("{korvane}", utils::anonymizePath(korvane))
                   .toStdString();
    return lines;
}

class UpdateAppSetupEnd : public UpdateAppRun, public ::testing::WithParamInterface<setup_end_case> {
protected:
    QStringList restartCommandLine(restart_line restart)
    {
        switch (restart) {
        case restart_line::mainProgram:
            return QStringList{mainProgram("home/someone/korvane.sh")} + mainProgramArguments;
        case restart_line::missingProgram:
            // The token argument checks that the failure record masks it as well.
            return {path("missing-korvane"), "--token=abcdef"};
        case restart_line::none:
            break;
        }
        return {};
    }

    const testing_support::captured& relaunchRecord() const
    {
        for (const auto& r : *records)
            if (r.value("func") == "UpdateApp::relaunchKorvane")
                return r;
        throw std::runtime_error("no record of the restart");
    }
};

TEST_P(UpdateAppSetupEnd, GivesTheRecordsExitCodeAndRestartOfItsCase)
{
    const setup_end_case& c = GetParam();
    // A null setupEnd gives a path that does not exist, so the process reports FailedToStart.
    const QString setup = c.setupEnd ? setupProgram("setup.sh", c.setupEnd) : path("missing-setup.exe");
    const QStringList restart = restartCommandLine(c.restart);

    EXPECT_EQ(run(setup, restart), c.exitCode);

    // The placeholders are replaced with the anonymised setup path and the first element of the
    // restart line.
    EXPECT_THAT(slotRecords(), ElementsAreArray(withPaths(c.records, setup, restart.value(0))));
    if (c.relaunchArgs) {
        EXPECT_EQ(relaunchRecord().value("args"), c.relaunchArgs);
    }
    if (c.mainProgramRestarted) {
        // A restarted program reports the working directory first, then its arguments.
        EXPECT_THAT(reported(restartReport), ElementsAreArray(QStringList{workingDirectory()} + mainProgramArguments));
    } else {
        EXPECT_FALSE(mainProgramRan());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SetupEnds, UpdateAppSetupEnd,
    ::testing::Values(
        setup_end_case{"SetupSucceedsAndTheMainProgramIsRestarted", "exit 0", restart_line::mainProgram, 0,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup finished correctly", "updater status status=UpdateFinished",
                        "update finished successfully setupProgram={setup}",
                        "relaunched korvane successfully processName={korvane}"},
                       "[--after-update,second arg]", true},
        setup_end_case{"SetupSucceedsWithoutRestartCommandLine", "exit 0", restart_line::none, 0,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup finished correctly", "updater status status=UpdateFinished",
                        "update finished successfully setupProgram={setup}",
                        "no relaunch arguments given, will simply quit"},
                       nullptr, false},
        setup_end_case{"SetupCannotBeStarted", nullptr, restart_line::mainProgram, 1,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup process failed error=FailedToStart", "updater status status=Failed",
                        "failed to apply update setupProgram={setup}"},
                       nullptr, false},
        setup_end_case{"SetupCrashesAndTheSecondReportChangesNothing", "kill -SEGV $$", restart_line::mainProgram, 1,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup process failed error=Crashed", "updater status status=Failed",
                        "failed to apply update setupProgram={setup}", "setup process crashed"},
                       nullptr, false},
        setup_end_case{"SetupEndsWithAnotherCode", "exit 3", restart_line::mainProgram, 1,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup process did not finish correctly exitCode=3", "updater status status=Failed",
                        "failed to apply update setupProgram={setup}"},
                       nullptr, false},
        setup_end_case{"RestartFails", "exit 0", restart_line::missingProgram, 1,
                       {"updater status status=Started", "launching setup process setup={setup}",
                        "setup finished correctly", "updater status status=UpdateFinished",
                        "update finished successfully setupProgram={setup}",
                        "failed to relaunch korvane processName={korvane}"},
                       "[--token=abc...]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateAppRun, SetupGetsSilentAndALogInTheLogDirectoryWithTheSameLaunchId)
{
    // An empty restart list makes the run quit with 0 after the setup.
    ASSERT_EQ(run(setupProgram("setup.sh"), {}), 0);

    const QStringList received = reported(setupReport);
    // Three reports are expected: the working directory, "/SILENT" and "/LOG=<path>".
    ASSERT_EQ(received.size(), 3) << received.join('|').toStdString();
    EXPECT_EQ(received[0], workingDirectory());
    EXPECT_EQ(received[1], "/SILENT");
    ASSERT_THAT(received[2].toStdString(), StartsWith("/LOG="));
    const QFileInfo setupLog(received[2].mid(5));
    const QString logDirectory = path("home/someone/data/korvane/logs");
    EXPECT_EQ(setupLog.path(), logDirectory);
    EXPECT_THAT(setupLog.fileName().toStdString(), StartsWith("setup-"));
    const QString launchIdSuffix = QStringLiteral("-%1.log").arg(QString::fromStdString(utils::launchId));
    EXPECT_TRUE(setupLog.fileName().endsWith(launchIdSuffix)) << setupLog.fileName().toStdString();
    // The updater's own log shares the setup log's launch id, and exactly one such file must
    // exist.
    const QStringList ownLogs = QDir(logDirectory).entryList({"updater-production-*" + launchIdSuffix}, QDir::Files);
    EXPECT_EQ(ownLogs.size(), 1);
}

TEST_F(UpdateAppRun, LoggedValuesAreMaskedAndAnonymised)
{
    const QString setup = setupProgram("home/someone/setup.sh");
    const QString restart = mainProgram("home/someone/token-app.sh");
    const QStringList restartArguments{"--token=abcdef", "/home/someone/file"};

    ASSERT_EQ(run(setup, QStringList{restart} + restartArguments), 0);

    const auto& starting = record("updater app starting");
    EXPECT_EQ(starting.value("obj"), appText);
    EXPECT_EQ(starting.value("version"), "9.27.1");
    EXPECT_EQ(starting.value("arguments"),
              "[" + anonymised("home/.../token-app...") + ",--token=abc...,/home/.../file]");
    EXPECT_EQ(starting.value("setup"), anonymised("home/.../setup.sh"));

    const auto& relaunched = record("relaunched korvane successfully");
    EXPECT_EQ(relaunched.value("processName"), anonymised("home/.../token-app.sh"));
    EXPECT_EQ(relaunched.value("args"), "[--token=abc...,/home/.../file]");

    const std::string params = record("launching setup process").value("params");
    EXPECT_THAT(params, StartsWith("[/SILENT,/LOG=" + anonymised("home/.../data/korvane/logs/setup-")));
    // The setup program itself gets the real, unanonymised log path.
    EXPECT_THAT(reported(setupReport).value(2).toStdString(),
                StartsWith("/LOG=" + path("home/someone/data/korvane/logs/setup-").toStdString()));
    EXPECT_THAT(reported(restartReport), ElementsAreArray(QStringList{workingDirectory()} + restartArguments));
}

TEST_F(UpdateAppRun, LaunchSetupRunsOnceAboutTwoSecondsLaterOnlyInTheEventLoop)
{
    QElapsedTimer sinceConstruction;
    UpdateApp app(setupProgram("setup.sh"), {});
    sinceConstruction.start();
    // Without an event loop the armed timer cannot fire, so no slot record may exist yet.
    QThread::msleep(2300); // time passes without an event loop: nothing may start
    EXPECT_THAT(slotRecords(), ElementsAre());

    ASSERT_EQ(app.exec(), 0);
    const auto launches = std::count_if(records->begin(), records->end(),
                                        [](const auto& r) { return r.message == "launching setup process"; });
    EXPECT_EQ(launches, 1);
    // Once exec starts, the overdue timer fires at once and only once, well before another two
    // seconds pass.
    EXPECT_LT(sinceConstruction.elapsed(), 4000);
}

TEST_F(UpdateAppRun, LaunchSetupIsArmedForTwoSeconds)
{
    QElapsedTimer sinceConstruction;
    sinceConstruction.start();
    ASSERT_EQ(run(setupProgram("setup.sh"), {}), 0);
    const std::int64_t launchedAfterMs =
        (record("launching setup process").timestamp - record("updater app starting").timestamp) / 10'000;
    EXPECT_GE(launchedAfterMs, 1900);
    EXPECT_LT(launchedAfterMs, 3000);
}

TEST_F(UpdateAppRun, ValuesWithoutKeyAndNegativeExitCodes)
{
    UpdateApp app(path("setup.sh"), {});
    // In the same thread invokeMethod calls the slot directly, so this runs without exec. Code -7
    // leads to Failed, statusUpdate logs it and calls exit(1), which only matters once a loop
    // runs.
    QMetaObject::invokeMethod(&app, "setupFinished", Q_ARG(int, -7), Q_ARG(QProcess::ExitStatus, QProcess::NormalExit));
    // The slot's parameter is recorded under its unqualified type name.
    const auto unknownStatus = static_cast<UpdateApp::Status>(7);
    QMetaObject::invokeMethod(&app, "statusUpdate", QGenericArgument("Status", &unknownStatus));
    // 7 has no key but lies within the values the enum can hold.
    QMetaObject::invokeMethod(&app, "processErrorOccurred",
                              Q_ARG(QProcess::ProcessError, static_cast<QProcess::ProcessError>(7)));
    EXPECT_THAT(slotRecords(), ElementsAre("setup process did not finish correctly exitCode=-7",
                                           "updater status status=Failed", StartsWith("failed to apply update"),
                                           "updater status status=invalid", "setup process failed error=invalid"));
}

TEST_F(UpdateAppRun, CrashExitWithCodeZeroCountsAsACrash)
{
    UpdateApp app(path("setup.sh"), {});
    QMetaObject::invokeMethod(&app, "setupFinished", Q_ARG(int, 0), Q_ARG(QProcess::ExitStatus, QProcess::CrashExit));
    EXPECT_THAT(slotRecords(), ElementsAre("setup process crashed", "updater status status=Failed",
                                           StartsWith("failed to apply update")));
}

TEST_F(UpdateAppRun, QtSeesTheWholeCommandLine)
{
    UpdateApp app(path("setup.sh"), {});
    // The application sees the full process arguments, not the split lists. Its name is "updater-"
    // plus the release channel.
    EXPECT_EQ(QCoreApplication::arguments(), QStringList({"updater", "--console", "--", "korvane"}));
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "updater-production");
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "9.27.1");
}

TEST(UpdateAppMetaObject, DescribesTheSignalFourSlotsAndTheScopedStatus)
{
    const QMetaObject& meta = UpdateApp::staticMetaObject;
    EXPECT_STREQ(meta.className(), "UpdateApp");
    EXPECT_EQ(meta.superClass(), &QCoreApplication::staticMetaObject);
    // One signal and four slots, in declaration order; index 3 is setupFinished.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 5);
    const char* signatures[] = {"statusChanged(Status)", "launchSetup()", "statusUpdate(Status)",
                                "setupFinished(int,QProcess::ExitStatus)",
                                "processErrorOccurred(QProcess::ProcessError)"};
    for (int i = 0; i < 5; ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        EXPECT_EQ(method.methodSignature(), signatures[i]);
        EXPECT_EQ(method.methodType(), i == 0 ? QMetaMethod::Signal : QMetaMethod::Slot);
        EXPECT_EQ(method.access(), i == 0 ? QMetaMethod::Public : QMetaMethod::Private);
    }
    EXPECT_EQ(meta.method(meta.methodOffset() + 3).parameterNames(), QList<QByteArray>({"exitCode", "exitStatus"}));
    // The parameter names come from the slot's declaration. There are no properties.
    EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 0);

    ASSERT_EQ(meta.enumeratorCount() - meta.enumeratorOffset(), 1);
    const QMetaEnum status = meta.enumerator(meta.enumeratorOffset());
    EXPECT_STREQ(status.name(), "Status");
    EXPECT_TRUE(status.isScoped());
    EXPECT_STREQ(status.valueToKey(1), "Failed");
    EXPECT_STREQ(status.valueToKey(2), "Started");

    QString text;
    QDebug(&text) << UpdateApp::Status::Started;
    // Q_ENUM inside the class makes QDebug print the fully qualified scoped name.
    EXPECT_EQ(text.trimmed(), "UpdateApp::Status::Started");
}

} // namespace
