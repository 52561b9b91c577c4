/*
 * Holds the updater's application object and its run. The constructor names the application, adds
 * the log file hook, connects statusChanged to statusUpdate and arms a single timer for
 * launchSetup. launchSetup starts the setup program, and its finished and errorOccurred signals
 * both lead to setStatus. setStatus emits only on a real change, so statusUpdate reacts once per
 * status. statusUpdate ends the event loop with 1 on Failed; on UpdateFinished it moves on to the
 * restart step, which quits with 0 or 1.
 */
#include "update_app.h"

#include "flog.h"
#include "platform/win32.h"
#include "utils.h"

#include <QMetaEnum>
#include <QTimer>

namespace {

// Status and process errors are logged by their key; a value without one reads "invalid".
template <typename Enum>
const char* keyName(Enum value)
{
    // valueToKey returns null for a value with no key. For example, a Status or ProcessError of 7
    // is logged as "invalid".
    const char* key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

// The timer only fires once the event loop runs. A coarse timer may shift this by a few percent,
// so tests accept from 1900 up to 3000 ms.
constexpr int setupDelayMs = 2000;

} // namespace

UpdateApp::UpdateApp(const QString& setupProgram, const QStringList& relaunchArguments)
    : QCoreApplication(platform::argc(), platform::argv()),
      setupProgram(setupProgram),
      relaunchArguments(relaunchArguments)
{
    setApplicationName(QStringLiteral("updater-%1").arg(utils::releaseChannel()));
    setApplicationVersion(utils::version());
    utils::createAndAddFileOutputHook(flog::global_logger, QString());
    // Status changes go through this connection. setStatus is the only place that emits
    // statusChanged.
    connect(this, &UpdateApp::statusChanged, this, &UpdateApp::statusUpdate);

    // Tokens are masked and paths anonymised before logging. The restart command line itself is
    // kept unchanged for the later start.
    const QStringList loggedArguments = utils::anonymizePaths(utils::maskTokens(relaunchArguments));
    FLOG_INFO("UpdateApp::UpdateApp") << "updater app starting" << flog::obj(this)
                                      << flog::field("version", utils::version())
                                      << flog::field("arguments", loggedArguments)
                                      << flog::field("setup", utils::anonymizePath(setupProgram));

    // The timer is armed here, but launchSetup cannot run before exec starts the loop. If the loop
    // starts late, the timer fires at once.
    QTimer::singleShot(setupDelayMs, Qt::CoarseTimer, this, &UpdateApp::launchSetup);
}

void UpdateApp::setStatus(Status newStatus)
{
    // This guard means a second report of the same outcome emits nothing. After
    // errorOccurred(Crashed) sets Failed, the later finished(CrashExit) logs its line but causes
    // no second status record.
    if (newStatus == status)
        return;
    status = newStatus;
    emit statusChanged(newStatus);
}

void UpdateApp::launchSetup()
{
    setStatus(Status::Started);
    const QString setupLog = utils::logFilePath(QStringLiteral("setup"));
    // The QProcess is held by the member so it outlives this slot and can still deliver finished
    // and errorOccurred.
    process = std::make_unique<QProcess>();
    // The arguments go as a list, not through a shell. The log path comes from utils::logFilePath,
    // and tests find it in the log directory named "setup-...-<launch id>.log".
    const QStringList arguments{QStringLiteral("/SILENT"), QStringLiteral("/LOG=%1").arg(setupLog)};
    connect(process.get(), &QProcess::finished, this, &UpdateApp::setupFinished);
    connect(process.get(), &QProcess::errorOccurred, this, &UpdateApp::processErrorOccurred);
    // Nothing ever reads the setup program's output, so none of it may pile up
    // here, and nothing is written to it, so its input ends at once.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    FLOG_DEBUG("UpdateApp::launchSetup") << "launching setup process" << flog::obj(this)
                                         << flog::field("setup", utils::anonymizePath(setupProgram))
                                         << flog::field("params", utils::anonymizePaths(arguments));
    // A missing program makes errorOccurred report FailedToStart, and processErrorOccurred turns
    // that into Failed and exit code 1.
    process->start(setupProgram, arguments, QIODevice::ReadOnly);
}

void UpdateApp::processErrorOccurred(QProcess::ProcessError error)
{
    FLOG_ERROR("UpdateApp::processErrorOccurred") << "setup process failed" << flog::obj(this)
                                                  << flog::field("error", keyName(error));
    setStatus(Status::Failed);
}

void UpdateApp::setupFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // CrashExit is checked before the exit code, so a crash that reports code 0 still counts as
    // Failed.
    if (exitStatus == QProcess::CrashExit) {
        FLOG_ERROR("UpdateApp::setupFinished") << "setup process crashed" << flog::obj(this);
        setStatus(Status::Failed);
    } else if (exitCode != 0) {
        FLOG_ERROR("UpdateApp::setupFinished") << "setup process did not finish correctly" << flog::obj(this)
                                               << flog::field("exitCode", exitCode);
        setStatus(Status::Failed);
    } else {
        FLOG_DEBUG("UpdateApp::setupFinished") << "setup finished correctly" << flog::obj(this);
        setStatus(Status::UpdateFinished);
    }
}

void UpdateApp::statusUpdate(Status status)
{
    FLOG_DEBUG("UpdateApp::statusUpdate") << "updater status" << flog::obj(this)
                                          << flog::field("status", keyName(status));
    if (status == Status::Failed) {
        FLOG_ERROR("UpdateApp::statusUpdate") << "failed to apply update" << flog::obj(this)
                                              << flog::field("setupProgram", utils::anonymizePath(setupProgram));
        // exit only tells the loop to end, so slots already queued can still run and log. The
        // run's exit code is 1.
        QCoreApplication::exit(1);
    } else if (status == Status::UpdateFinished) {
        FLOG_INFO("UpdateApp::statusUpdate") << "update finished successfully" << flog::obj(this)
                                             << flog::field("setupProgram", utils::anonymizePath(setupProgram));
        relaunchKorvane();
    }
}

void UpdateApp::relaunchKorvane()
{
    // With no restart command line the run ends with exit code 0 and starts nothing.
    if (relaunchArguments.isEmpty()) {
        FLOG_DEBUG("UpdateApp::relaunchKorvane") << "no relaunch arguments given, will simply quit"
                                                 << flog::obj(this);
        QCoreApplication::quit();
        return;
    }

    // The first element is the program and the rest are its arguments. {"/x/k.sh",
    // "--after-update", "second arg"} starts /x/k.sh with two arguments.
    const QString program = relaunchArguments.first();
    const QStringList arguments = relaunchArguments.mid(1);
    const QString loggedProgram = utils::anonymizePath(program);
    const QStringList loggedArguments = utils::anonymizePaths(utils::maskTokens(arguments));
    // An empty working directory makes the detached program inherit the updater's current
    // directory, which main set to the executable's folder.
    if (QProcess::startDetached(program, arguments, QString(), nullptr)) {
        FLOG_INFO("UpdateApp::relaunchKorvane") << "relaunched korvane successfully" << flog::obj(this)
                                                << flog::field("processName", loggedProgram)
                                                << flog::field("args", loggedArguments);
        QCoreApplication::quit();
    } else {
        FLOG_ERROR("UpdateApp::relaunchKorvane") << "failed to relaunch korvane" << flog::obj(this)
                                                 << flog::field("processName", loggedProgram)
                                                 << flog::field("args", loggedArguments);
        // A restart that cannot start makes the whole run fail with 1, even though the setup
        // itself succeeded.
        QCoreApplication::exit(1);
    }
}
