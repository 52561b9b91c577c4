/*
 * Stops in an attached debugger and does nothing when none is attached.
 */
#include "platform/win32.h"

namespace platform {

void breakIntoDebuggerIfPresent()
{
    if (IsDebuggerPresent())
        DebugBreak();
}

} // namespace platform
