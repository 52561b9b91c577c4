#include "win32.h"
#include "testing/debug_capture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <mutex>
#include <optional>
#include <string>

namespace {

// One capture at a time; the debugger hook may call from any thread.
std::mutex captureMutex;
std::optional<std::vector<std::u16string>> capturedTexts;
platform::debug_output_capture::observer captureObserver;

std::u16string toUtf16(LPCWSTR text)
{
    const QString converted = QString::fromWCharArray(text);
    return std::u16string(reinterpret_cast<const char16_t*>(converted.utf16()), converted.size());
}

} // namespace

namespace platform {

debug_output_capture::debug_output_capture(observer onText)
{
    const std::lock_guard lock(captureMutex);
    capturedTexts.emplace();
    captureObserver = std::move(onText);
}

debug_output_capture::~debug_output_capture()
{
    const std::lock_guard lock(captureMutex);
    capturedTexts.reset();
    captureObserver = nullptr;
}

std::vector<std::u16string> debug_output_capture::texts() const
{
    const std::lock_guard lock(captureMutex);
    return *capturedTexts;
}

} // namespace platform

void OutputDebugStringW(LPCWSTR text)
{
    const std::lock_guard lock(captureMutex);
    if (!capturedTexts)
        return;
    capturedTexts->push_back(toUtf16(text));
    if (captureObserver)
        captureObserver(capturedTexts->back());
}

BOOL IsDebuggerPresent()
{
    // A debugger here is whatever traces the process. QFile opens
    // close-on-exec, so no program started meanwhile inherits the file.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return FALSE;
    const QByteArray key = "TracerPid:";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toLongLong() != 0 ? TRUE : FALSE;
    return FALSE;
}

void DebugBreak()
{
    std::raise(SIGTRAP);
}
