#include "win32.h"
#include "win32_posix.h"

#include <QFile>

#include <ext/stdio_filebuf.h>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

char* noArguments[] = {nullptr};
int storedArgc = 0;
char** storedArgv = noArguments;

} // namespace

void setArguments(int argc, char** argv)
{
    storedArgc = argc;
    storedArgv = argv;
}

int& argc()
{
    return storedArgc;
}

char** argv()
{
    return storedArgv;
}

QString executableFilePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? QFile::decodeName(QByteArray(path, length)) : QString();
}

// POSIX files are shared unless someone locks them. Windows handles are not
// inherited unless asked for, so the descriptor is opened close-on-exec, which
// std::ofstream cannot ask for: the stream takes over a file buffer made on it.
void openSharedForAppend(std::ofstream& stream, const std::string& utf8Path)
{
    const int descriptor = open(utf8Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    // A buffer size of 1 is libstdc++'s unbuffered mode.
    __gnu_cxx::stdio_filebuf<char> file(descriptor, std::ios::out | std::ios::app, 1);
    if (!file.is_open()) {
        close(descriptor);
        return;
    }
    stream.rdbuf()->swap(file);
}

} // namespace platform

BOOL SetDllDirectoryW(LPCWSTR)
{
    // The dynamic loader never searches the current directory here.
    return TRUE;
}

BOOL SetSearchPathMode(DWORD)
{
    return TRUE;
}
