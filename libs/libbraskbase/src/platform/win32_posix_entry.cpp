// Here the C runtime starts every program at main; a program written for the
// Windows GUI entry is started at WinMain from it, with the arguments kept for
// platform::argc() and platform::argv() as the Windows runtime keeps them.

#include "win32.h"
#include "win32_posix.h"

#include <csignal>
#include <string>

#include <fcntl.h>

namespace {

// Windows gives a process started without standard handles handles that lead
// nowhere. Here a closed 0, 1 or 2 would be taken by the next file opened, and
// standard output would land in it, so each is opened on /dev/null instead.
void openMissingStandardDescriptors()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (fcntl(descriptor, F_GETFD) < 0)
            open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
}

void doNothingOnSignal(int)
{
}

// On Windows a write to a pipe without a reader just fails; here SIGPIPE would
// end the process first. A handler that does nothing makes the write fail with
// EPIPE instead. It is caught rather than ignored because an ignored signal
// would stay ignored in the programs started from here, while a caught one
// goes back to its default action at exec.
void failWritesToBrokenPipes()
{
    struct sigaction action = {};
    action.sa_handler = doNothingOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    openMissingStandardDescriptors();
    failWritesToBrokenPipes();
    platform::setArguments(argc, argv);
    // WinMain's command line leaves out the program; its quoting is not
    // rebuilt, since programs read the split arguments instead.
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
