#include "win32.h"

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

std::FILE* reopenOnConsole(const char* device, const char* mode, std::FILE* stream)
{
    std::FILE* reopened = nullptr;
    return freopen_s(&reopened, device, mode, stream) == 0 ? reopened : nullptr;
}

} // namespace platform
