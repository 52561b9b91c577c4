// Stands in for the setup program and the main program in the Windows
// end-to-end tests. It writes its working directory and then each argument,
// one a line in UTF-8, to "<its own path without .exe>.report", written aside
// and renamed so that a test never sees half of it. Then it ends as the
// environment variable PROGRAM_STUB_END says: "crash" for an access
// violation, else that number as exit code (0 without it).
// Built with PROGRAM_STUB_ANSI_ENTRY it starts at main instead of wmain, as
// many setup programs do, and so sees its command line as the system hands it
// to such programs: in the ANSI code page, with look-alike characters mapped.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string toUtf8(const std::wstring& wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring ownPath()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >= path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path;
}

std::wstring currentDirectory()
{
    std::wstring directory(GetCurrentDirectoryW(0, nullptr), L'\0');
    directory.resize(GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data()));
    return directory;
}

void writeReport(const std::vector<std::wstring>& arguments)
{
    std::string report = toUtf8(currentDirectory()) + '\n';
    for (const std::wstring& argument : arguments)
        report += toUtf8(argument) + '\n';

    const std::wstring exe = ownPath();
    const std::wstring target = exe.substr(0, exe.size() - 4) + L".report";
    const std::wstring aside = target + L".part";
    const HANDLE file =
        CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Ends the process with the exception's code, as the system does when no
// debugger or error report steps in, and without starting either.
LONG WINAPI endWithExceptionCode(EXCEPTION_POINTERS* exception)
{
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void crash()
{
    SetUnhandledExceptionFilter(endWithExceptionCode);
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

int reportAndEnd(const std::vector<std::wstring>& arguments)
{
    writeReport(arguments);
    const char* end = std::getenv("PROGRAM_STUB_END");
    if (end != nullptr && std::string(end) == "crash")
        crash();
    return end != nullptr ? std::atoi(end) : 0;
}

} // namespace

#ifdef PROGRAM_STUB_ANSI_ENTRY
namespace {

std::wstring fromAnsiCodePage(const char* text)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(fromAnsiCodePage(argv[i]));
    return reportAndEnd(arguments);
}
#else
int wmain(int argc, wchar_t** argv)
{
    return reportAndEnd(std::vector<std::wstring>(argv + 1, argv + argc));
}
#endif
