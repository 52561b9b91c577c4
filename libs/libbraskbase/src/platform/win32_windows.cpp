#include "win32.h"

#include <share.h>

#include <string>

namespace platform {

QString executableFilePath()
{
    // The buffer grows until the whole path fits; a truncated path fills it.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return QString();
        if (length < path.size())
            return QString::fromWCharArray(path.data(), static_cast<qsizetype>(length));
        path.resize(path.size() * 2);
    }
}

void openSharedForAppend(std::ofstream& stream, const std::string& utf8Path)
{
    const std::wstring widePath = QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size())).toStdWString();
    stream.open(widePath.c_str(), std::ios::out | std::ios::app, _SH_DENYNO);
}

std::FILE* reopenOnConsole(const char* device, const char* mode, std::FILE* stream)
{
    std::FILE* reopened = nullptr;
    return freopen_s(&reopened, device, mode, stream) == 0 ? reopened : nullptr;
}

} // namespace platform
