// Keeps the Wine prefix's desktop open through a whole test run. Wine closes a
// desktop about a second after the last program on it ends, and the next
// program that needs a window (Qt's event dispatcher makes a message-only one)
// must then wait for a new desktop, which on a loaded machine can fail.
// Run without arguments it starts a copy of itself detached, which makes a
// message-only window and waits until it is ended. It returns 0 once the copy
// has its window; 2 when the copy could make none, 3 when it could not be
// started, 4 when it had no window in time.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD windowTimeoutMs = 60000;

bool makeMessageOnlyWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DesktopHolder";
    return RegisterClassW(&windowClass) != 0 &&
           CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr) != nullptr;
}

int holdDesktop(HANDLE windowReady)
{
    if (!makeMessageOnlyWindow())
        return 2;
    SetEvent(windowReady);
    CloseHandle(windowReady);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

std::wstring ownPath()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path;
}

int waitForWindow(HANDLE windowReady, HANDLE holder)
{
    const HANDLE ends[] = {windowReady, holder};
    switch (WaitForMultipleObjects(2, ends, FALSE, windowTimeoutMs)) {
    case WAIT_OBJECT_0:
        return 0;
    case WAIT_OBJECT_0 + 1:
        return 2;
    default:
        TerminateProcess(holder, 4);
        return 4;
    }
}

// The copy learns the event to set from its one argument, the handle's value.
int startHolder()
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE windowReady = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
    const std::wstring path = ownPath();
    std::wstring commandLine =
        L"\"" + path + L"\" " + std::to_wstring(reinterpret_cast<std::uintptr_t>(windowReady));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder{};
    if (windowReady == nullptr || !CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                                  DETACHED_PROCESS, nullptr, nullptr, &startup, &holder))
        return 3;
    return waitForWindow(windowReady, holder.hProcess);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
    if (*arguments == '\0')
        return startHolder();
    return holdDesktop(reinterpret_cast<HANDLE>(std::strtoull(arguments, nullptr, 10)));
}
