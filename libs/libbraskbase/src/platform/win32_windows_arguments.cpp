// The argument vector in UTF-8, taken from the wide command line: the C
// runtime's own vector is in the ANSI code page, which loses every letter it
// cannot hold unless the system honours the manifest's UTF-8 code page.

#include "win32.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::string toUtf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// Made once and kept for the process's life: Qt's application object holds on
// to the count and the vector it is given.
class utf8_arguments {
public:
    utf8_arguments()
    {
        int wideCount = 0;
        if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
            for (int i = 0; i < wideCount; ++i)
                texts.push_back(toUtf8(wide[i]));
            LocalFree(wide);
        }
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        count = static_cast<int>(texts.size());
    }

    int count = 0;
    std::vector<char*> pointers;

private:
    std::vector<std::string> texts;
};

utf8_arguments& processArguments()
{
    static utf8_arguments arguments;
    return arguments;
}

} // namespace

int& argc()
{
    return processArguments().count;
}

char** argv()
{
    return processArguments().pointers.data();
}

} // namespace platform
