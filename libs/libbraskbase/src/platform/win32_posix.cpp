#include "win32.h"
#include "win32_posix.h"

#include <QFile>

#include <climits>
#include <fstream>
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

std::unique_ptr<std::streambuf> openSharedForAppend(const std::string& utf8Path)
{
    // POSIX files are shared unless someone locks them.
    auto file = std::make_unique<std::filebuf>();
    if (!file->open(utf8Path, std::ios::out | std::ios::app))
        return nullptr;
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
