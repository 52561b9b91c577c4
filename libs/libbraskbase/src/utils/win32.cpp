/*
 * Gives the process a console, either the parent's or a newly allocated one, and points the C
 * standard streams at it. A stream is reopened only when its handle type, read for all three
 * before any reopening, shows it was not redirected. A failed reopening logs a warning and the
 * others still go ahead. Last, the C++ standard stream states are reset.
 */
#include "utils/win32.h"

#include "flog.h"
#include "platform/win32.h"

#include <cstdio>
#include <iostream>

namespace utils {

namespace {

// Console and character devices (and missing handles) follow the console;
// files and pipes were redirected on purpose and keep their target.
bool followsConsole(DWORD fileType)
{
    return fileType == FILE_TYPE_UNKNOWN || fileType == FILE_TYPE_CHAR;
}

bool openConsole(bool createNew)
{
    if (!createNew)
        return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    // AllocConsole fails while the process is still attached to a console, so any current one is
    // released first.
    FreeConsole();
    return AllocConsole() != FALSE;
}

void clearStandardStreamStates()
{
    std::wcout.clear();
    std::cout.clear();
    std::wcerr.clear();
    std::cerr.clear();
    std::wcin.clear();
    std::cin.clear();
}

} // namespace

void attachOrCreateConsole(bool createNew)
{
    if (GetConsoleWindow() != nullptr) {
        FLOG_DEBUG("utils::attachOrCreateConsole") << "exiting early as application already has a console";
        return;
    }
    if (!openConsole(createNew))
        return;

    const DWORD outputType = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE));
    const DWORD errorType = GetFileType(GetStdHandle(STD_ERROR_HANDLE));
    const DWORD inputType = GetFileType(GetStdHandle(STD_INPUT_HANDLE));

    if (followsConsole(inputType) && !platform::reopenOnConsole("CONIN$", "r", stdin))
        FLOG_WARNING("utils::attachOrCreateConsole") << "failed to reopen console CONIN";
    if (followsConsole(outputType) && !platform::reopenOnConsole("CONOUT$", "w", stdout))
        FLOG_WARNING("utils::attachOrCreateConsole") << "failed to reopen console CONOUT (for stdout)";
    if (followsConsole(errorType) && !platform::reopenOnConsole("CONOUT$", "w", stderr))
        FLOG_WARNING("utils::attachOrCreateConsole") << "failed to reopen console CONOUT (for stderr)";

    // A write made before the console existed may have left a stream failed, and a failed stream
    // drops all later output until it is cleared.
    clearStandardStreamStates();
}

void breakIntoDebuggerIfPresent()
{
    platform::breakIntoDebuggerIfPresent();
}

} // namespace utils
