// Stands in for the setup program and the main program in the Windows
// end-to-end tests. It writes its working directory and then each argument,
// one a line in UTF-8, to "<its own path without .exe>.report", written aside
// and renamed so that a test never sees half of it. Then it ends as the
// environment variable PROGRAM_STUB_END says: "crash" for an access
// violation, else that number as exit code (0 without it).

#include <windows.h>

#include <cstdlib>
#include <string>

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

void writeReport(int argc, wchar_t** argv)
{
    std::string report = toUtf8(currentDirectory()) + '\n';
    for (int i = 1; i < argc; ++i)
        report += toUtf8(argv[i]) + '\n';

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

} // namespace

int wmain(int argc, wchar_t** argv)
{
    writeReport(argc, argv);
    const char* end = std::getenv("PROGRAM_STUB_END");
    if (end != nullptr && std::string(end) == "crash")
        crash();
    return end != nullptr ? std::atoi(end) : 0;
}
