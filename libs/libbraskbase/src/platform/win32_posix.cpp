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
// inherited unless asked for, so the descriptor is opened close-on-exec.
// Unbuffered (a size of 1 in libstdc++), each line reaches the file in the one
// write that makes it, and a line that could not be written leaves nothing
// behind to be written in front of the next one.
std::unique_ptr<std::streambuf> openSharedForAppend(const std::string& utf8Path)
{
    const int descriptor = open(utf8Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    auto file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::out | std::ios::app, 1);
    if (!file->is_open()) {
        close(descriptor);
        return nullptr;
    }
    return file;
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
