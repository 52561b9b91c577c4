/*
 * Runs the updater. The command line is split at its first "--" into the updater's own options and
 * a restart command line. The current directory, console, logging and an optional launch id are
 * set before anything else. runGuarded then needs "--setup=<program>"; only with it does it build
 * the application object and run its event loop, and it turns any escaping exception into exit
 * code 1.
 */
#include "flog.h"
#include "platform/win32.h"
#include "update_app.h"
#include "utils.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace {

const QString setupOption = QStringLiteral("--setup");
const QString launchIdOption = QStringLiteral("--launchid");

// The rest of the first argument that begins with "<name>="; null when none does.
QString argValue(const QString& name, const QStringList& arguments)
{
    // Matching is exact and case-sensitive. For "--setup", "--setup=a=b" gives "a=b" and
    // "--setup=" gives an empty string; a bare "--setup" or "--SETUP=x" matches nothing.
    const QString prefix = name + QLatin1Char('=');
    for (const QString& argument : arguments)
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    return QString();
}

// The restart command line first, the updater's own arguments second.
std::pair<QStringList, QStringList> splitAtSeparator(const QStringList& arguments)
{
    // Only the first "--" splits. {"--setup=x", "--", "k", "--", "y"} gives restart {"k", "--",
    // "y"} and own {"--setup=x"}. With no "--", every argument is the updater's own and the
    // restart line is empty.
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"));
    if (separator < 0)
        return {QStringList(), arguments};
    return {arguments.mid(separator + 1), arguments.first(separator)};
}

int runUpdateApp(const QString& setupProgram, const QStringList& relaunchArguments)
{
    UpdateApp app(setupProgram, relaunchArguments);
    const int exitCode = QCoreApplication::exec();
    FLOG_DEBUG("main") << "exited updater app loop" << flog::field("exit code", exitCode);
    return exitCode;
}

int runGuarded(const QStringList& ownArguments, const QStringList& relaunchArguments)
{
    try {
        const QString setupProgram = argValue(setupOption, ownArguments);
        // This returns before any UpdateApp exists, so no file output hook is added and the log
        // directory is left untouched.
        if (setupProgram.isEmpty()) {
            FLOG_ERROR("main") << "no setup program filename was given";
            return 1;
        }
        return runUpdateApp(setupProgram, relaunchArguments);
    } catch (flog::exception& e) {
        FLOG_ERROR("main").add_exception(e);
    } catch (const std::exception& e) {
        FLOG_ERROR("main") << "unhandled exception" << flog::field("what", e.what());
    } catch (...) {
        FLOG_ERROR("main") << "unknown exception";
    }
    return 1;
}

} // namespace

namespace updater {

int main(int argc, char* argv[])
{
    const auto [relaunchArguments, ownArguments] = splitAtSeparator(utils::argvToStringList(argc, argv));

    // Before any Qt application object exists, so the path comes from the system.
    QDir::setCurrent(QFileInfo(platform::executableFilePath()).path());

    // Only the exact word "--console" counts; "--console=x" does not.
    utils::attachOrCreateConsole(ownArguments.contains(QStringLiteral("--console")));

    flog::global_logger.set_level(flog::level::debug);
    flog::install_qt_message_handler();
    flog::add_stdout_hook(flog::global_logger);

    if (ownArguments.contains(QStringLiteral("--debugupdater")))
        utils::breakIntoDebuggerIfPresent();

    const QString launchId = argValue(launchIdOption, ownArguments);
    // This runs before runGuarded, so the id is replaced even when the setup option is missing. An
    // empty value keeps the drawn id.
    if (!launchId.isEmpty())
        utils::overwriteLaunchId(launchId.toUtf8().toStdString());

    return runGuarded(ownArguments, relaunchArguments);
}

} // namespace updater

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Keeps the current directory and other unsafe places out of DLL and path searches.
    SetDllDirectoryW(L"");
    // These are set before updater::main, so they cover every later DLL load and path search in
    // the process.
    SetSearchPathMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
    return updater::main(platform::argc(), platform::argv());
}
