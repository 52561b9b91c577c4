/*
 * Triggers a breakpoint only when IsDebuggerPresent reports an attached debugger.
 */
#include "utils_win32.h"

#include "platform/win32.h"

namespace utils {

void breakIntoDebuggerIfPresent()
{
    if (IsDebuggerPresent())
        DebugBreak();
}

} // namespace utils
