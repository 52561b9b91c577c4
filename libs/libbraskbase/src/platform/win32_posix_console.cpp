// The console calls on POSIX. A Windows console stands for the process's
// controlling terminal ("/dev/tty"): a process started from a terminal shares
// it already, so it "has a console" whenever that terminal can be opened.

#include "win32.h"
#include "testing/console_script.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<platform::console_script::script> installedScript;
std::vector<std::string> recordedCalls;

// Records the call when a script answers it; tells whether one does.
bool scripted(const std::string& call)
{
    if (installedScript)
        recordedCalls.push_back(call);
    return installedScript.has_value();
}

bool canOpenTerminal()
{
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

int descriptorOf(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

HANDLE handleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}

DWORD fileTypeOf(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return FILE_TYPE_UNKNOWN;
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) || S_ISBLK(status.st_mode))
        return FILE_TYPE_DISK;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return FILE_TYPE_PIPE;
    if (S_ISCHR(status.st_mode))
        return FILE_TYPE_CHAR;
    return FILE_TYPE_UNKNOWN;
}

bool isStandardDescriptor(int descriptor)
{
    return descriptor >= 0 && descriptor <= 2;
}

bool isConsoleDevice(const char* device)
{
    return std::strcmp(device, "CONIN$") == 0 || std::strcmp(device, "CONOUT$") == 0;
}

// Stands for the terminal where Windows would give the console's window.
int terminalWindow;

} // namespace

namespace platform::console_script {

void install(const script& answers)
{
    installedScript = answers;
    recordedCalls.clear();
}

const std::vector<std::string>& calls()
{
    return recordedCalls;
}

} // namespace platform::console_script

HWND GetConsoleWindow()
{
    if (scripted("GetConsoleWindow"))
        return installedScript->hasConsole ? &terminalWindow : nullptr;
    return canOpenTerminal() ? &terminalWindow : nullptr;
}

// The parent's console is the terminal the process inherited from it; no
// other process's terminal can be taken over.
BOOL AttachConsole(DWORD processId)
{
    if (scripted("AttachConsole " + std::to_string(static_cast<std::int32_t>(processId))))
        return installedScript->attachSucceeds;
    return processId == ATTACH_PARENT_PROCESS && canOpenTerminal();
}

// Giving up a controlling terminal means leaving the session, which would
// take the process out of its job control; there is nothing else to free.
BOOL FreeConsole()
{
    scripted("FreeConsole");
    return TRUE;
}

// No new terminal window can be opened for the process here.
BOOL AllocConsole()
{
    if (scripted("AllocConsole"))
        return installedScript->allocSucceeds;
    return FALSE;
}

// The standard handles are the descriptors 0, 1 and 2.
HANDLE GetStdHandle(DWORD which)
{
    const std::int32_t id = static_cast<std::int32_t>(which);
    scripted("GetStdHandle " + std::to_string(id));
    switch (which) {
    case STD_INPUT_HANDLE:
        return handleOf(STDIN_FILENO);
    case STD_OUTPUT_HANDLE:
        return handleOf(STDOUT_FILENO);
    case STD_ERROR_HANDLE:
        return handleOf(STDERR_FILENO);
    default:
        return INVALID_HANDLE_VALUE;
    }
}

// Regular files, directories and block devices are disks; FIFOs and sockets
// pipes; character devices (terminals, /dev/null) chars; a closed or invalid
// descriptor is unknown.
DWORD GetFileType(HANDLE handle)
{
    const int descriptor = descriptorOf(handle);
    if (scripted("GetFileType " + std::to_string(descriptor)))
        return isStandardDescriptor(descriptor) ? installedScript->fileTypes[descriptor] : FILE_TYPE_UNKNOWN;
    return fileTypeOf(descriptor);
}

namespace platform {

// Both console devices are the controlling terminal; any other name is
// refused rather than opened as a file of that name.
std::FILE* reopenOnConsole(const char* device, const char* mode, std::FILE* stream)
{
    const int descriptor = fileno(stream);
    if (scripted(std::string("reopenOnConsole ") + device + " " + mode + " " + std::to_string(descriptor)))
        return isStandardDescriptor(descriptor) && !installedScript->reopenFails[descriptor] ? stream : nullptr;
    if (!isConsoleDevice(device)) {
        errno = EINVAL;
        return nullptr;
    }
    return std::freopen("/dev/tty", mode, stream);
}

} // namespace platform
