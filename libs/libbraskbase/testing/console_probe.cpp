// Reports what the console calls answer in this process, then moves standard
// output to the console.

#include "platform/win32.h"

#include <cstdio>

int main()
{
    std::printf("window=%d attach=%d alloc=%d\n", GetConsoleWindow() != nullptr, AttachConsole(ATTACH_PARENT_PROCESS),
                AllocConsole());
    std::fflush(stdout);
    if (platform::reopenOnConsole("CONOUT$", "w", stdout) == nullptr) {
        std::fprintf(stderr, "reopen failed\n");
        return 1;
    }
    std::printf("on terminal\n");
    return 0;
}
