// A child for the Windows platform tests. Its first argument names what it
// reports: on standard output in UTF-8, or, for the debugger, through the
// debugger channel and its exit code.

#include "flog.h"
#include "platform/win32.h"
#include "utils.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

void print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The arguments after the command, one a line; fails unless the vector ends with a null.
int printArguments()
{
    for (int i = 2; i < platform::argc(); ++i)
        print(std::string(platform::argv()[i]) + '\n');
    return platform::argv()[platform::argc()] == nullptr ? 0 : 1;
}

int printExecutablePath()
{
    print(platform::executableFilePath().toStdString());
    return 0;
}

// A process may have one console only, so the one it has goes first.
int printConsoleFileType()
{
    FreeConsole();
    if (!AllocConsole())
        return 1;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    print(std::to_string(GetFileType(console)));
    return 0;
}

int logToDebugger(const char* message)
{
    flog::install_qt_message_handler();
    FLOG_INFO("probe") << message;
    return 0;
}

int reportDebugger()
{
    return IsDebuggerPresent() ? 1 : 0;
}

int breakIntoDebugger()
{
    utils::breakIntoDebuggerIfPresent();
    return 0;
}

// Lives until its standard input ends, so that a test has a child process for
// exactly as long as it needs one.
int waitForEndOfInput()
{
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = platform::argc() > 1 ? platform::argv()[1] : "";
    if (command == "arguments")
        return printArguments();
    if (command == "executable-path")
        return printExecutablePath();
    if (command == "console-file-type")
        return printConsoleFileType();
    if (command == "log-to-debugger" && platform::argc() > 2)
        return logToDebugger(platform::argv()[2]);
    if (command == "debugger-present")
        return reportDebugger();
    if (command == "break-into-debugger")
        return breakIntoDebugger();
    if (command == "wait-for-end-of-input")
        return waitForEndOfInput();
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
