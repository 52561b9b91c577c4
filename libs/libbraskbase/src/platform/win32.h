#pragma once

// The Windows calls the base library and the updater make. On Windows this is
// the real API; elsewhere win32_posix*.cpp give each call its nearest meaning
// on that system. Nothing outside this folder tests for the platform.

#include <QString>

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using HANDLE = void*;
using HWND = void*;
using HINSTANCE = void*;
using LPSTR = char*;
using LPCWSTR = const wchar_t*;

#define WINAPI
#define TRUE 1
#define FALSE 0

constexpr DWORD ATTACH_PARENT_PROCESS = static_cast<DWORD>(-1);
constexpr DWORD STD_INPUT_HANDLE = static_cast<DWORD>(-10);
constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
constexpr DWORD STD_ERROR_HANDLE = static_cast<DWORD>(-12);
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

constexpr DWORD FILE_TYPE_UNKNOWN = 0x0000;
constexpr DWORD FILE_TYPE_DISK = 0x0001;
constexpr DWORD FILE_TYPE_CHAR = 0x0002;
constexpr DWORD FILE_TYPE_PIPE = 0x0003;
constexpr DWORD FILE_TYPE_REMOTE = 0x8000;

constexpr DWORD BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE = 0x00000001;
constexpr DWORD BASE_SEARCH_PATH_PERMANENT = 0x00008000;

constexpr int SW_SHOWDEFAULT = 10;

// Debugging
void OutputDebugStringW(LPCWSTR text);
BOOL IsDebuggerPresent();
void DebugBreak();

// Console
HWND GetConsoleWindow();
BOOL AttachConsole(DWORD processId);
BOOL FreeConsole();
BOOL AllocConsole();
HANDLE GetStdHandle(DWORD which);
DWORD GetFileType(HANDLE handle);

// Loader
BOOL SetDllDirectoryW(LPCWSTR path);
BOOL SetSearchPathMode(DWORD flags);

// The GUI entry point, which the program defines and the platform calls.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

#endif

namespace platform {

// The process's own argument count and vector in UTF-8, kept for its life. On
// Windows they come from the wide command line, whatever the ANSI code page.
int& argc();
char** argv();

// Full path of the running executable, as the system reports it.
QString executableFilePath();

// Opens a file for appending in text mode so that other processes may read,
// write and delete it while it is open; child processes do not inherit it.
// A line written in one piece and flushed reaches the end of the file in one
// write, however long, its line feed as the system's line end, so that the
// lines of processes appending to one file at once stay whole; what a failed
// write could not write is dropped. The path is UTF-8. Null when the file
// cannot be opened.
std::unique_ptr<std::streambuf> openSharedForAppend(const std::string& utf8Path);

// Stops in an attached debugger (IsDebuggerPresent, DebugBreak); does nothing
// without one. Here so that the logger needs no utility for it.
void breakIntoDebuggerIfPresent();

// freopen of one of the console devices "CONIN$" or "CONOUT$" onto a standard stream.
std::FILE* reopenOnConsole(const char* device, const char* mode, std::FILE* stream);

} // namespace platform
