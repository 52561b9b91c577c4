// A child for the tests of several processes that append to one log file.
// Arguments: the file's path, the writer's name and the number of lines. It
// opens a file hook on the path, reports "ready" on standard output, and when
// it reads the line "go" writes its lines through the hook, as fast as it can,
// so that the writers that got "go" together really write at the same time.

#include "flog.h"
#include "platform/win32.h"
#include "testing/appended_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool waitForGo()
{
    char line[16] = {};
    return std::fgets(line, sizeof line, stdin) != nullptr && std::strncmp(line, "go", 2) == 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (platform::argc() != 4)
        return 2;
    const std::string writer = platform::argv()[2];
    const int count = std::stoi(platform::argv()[3]);
    flog::file_hook hook(platform::argv()[1]);

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (!waitForGo())
        return 3;
    for (int sequence = 0; sequence < count; ++sequence)
        hook.info(__FILE__, __LINE__, testing_support::appenderFunction)
            << testing_support::appendedMessage(writer, sequence);
    return 0;
}
