// The debugger side of the platform layer on the real system: this test is
// the debugger of the probe program.

#include "flog.h"
#include "platform/win32.h"
#include "testing/formatted_record.h"
#include "testing/windows_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>

#include <string>

using testing_support::windowsProbe;

namespace {

struct debug_session {
    bool ended = false;
    DWORD exitCode = 0;
    int breakpoints = 0;
    // Each text the debuggee sent, and whether the system handed it over as UTF-16.
    QStringList texts;
    bool wide = false;
};

using debug_event_wait = BOOL(WINAPI*)(LPDEBUG_EVENT, DWORD);

// Only the newer wait hands over OutputDebugStringW's text as UTF-16; where
// the system lacks it, the text arrives in the ANSI code page.
debug_event_wait waitForDebugEvent()
{
    const FARPROC newer = GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "WaitForDebugEventEx");
    if (newer)
        return reinterpret_cast<debug_event_wait>(reinterpret_cast<void (*)()>(newer));
    return WaitForDebugEvent;
}

QString debugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info)
{
    const std::size_t unit = info.fUnicode ? sizeof(wchar_t) : 1;
    std::string bytes(info.nDebugStringLength * unit, '\0');
    SIZE_T read = 0;
    ReadProcessMemory(process, info.lpDebugStringData, bytes.data(), bytes.size(), &read);
    bytes.resize(read);
    if (!info.fUnicode)
        return QString::fromLocal8Bit(bytes.c_str());
    return QString::fromWCharArray(reinterpret_cast<const wchar_t*>(bytes.c_str()));
}

std::wstring commandLine(const QStringList& arguments)
{
    QString line = '"' + QDir::toNativeSeparators(windowsProbe) + '"';
    for (const QString& argument : arguments)
        line += " \"" + argument + '"';
    return line.toStdWString();
}

// Starts the probe with `arguments` under this process as its debugger and
// follows it until it ends.
debug_session debugProbe(const QStringList& arguments)
{
    debug_session session;
    std::wstring line = commandLine(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr,
                        &startup, &process))
        return session;
    const debug_event_wait wait = waitForDebugEvent();
    DEBUG_EVENT event{};
    while (!session.ended && wait(&event, 30000)) {
        DWORD continueStatus = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case OUTPUT_DEBUG_STRING_EVENT:
            session.texts.append(debugString(process.hProcess, event.u.DebugString));
            session.wide = event.u.DebugString.fUnicode != 0;
            break;
        case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT)
                ++session.breakpoints;
            else
                continueStatus = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            session.ended = true;
            session.exitCode = event.u.ExitProcess.dwExitCode;
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return session;
}

// The debugger hook's line for an info record of the probe, after its time stamp.
QString lineTail(const QString& message)
{
    flog::record r("f", 1, "probe", flog::level::info, nullptr);
    r << message;
    return QString::fromStdString(testing_support::formatted(r).substr(testing_support::tagAndTimeStampLength));
}

// The text as a debugger gets it from the system, which may carry it through the ANSI code page.
QString asDelivered(const QString& text, bool wide)
{
    return wide ? text : QString::fromLocal8Bit(text.toLocal8Bit());
}

TEST(WindowsDebugger, ReceivesEachLineOfTheDebuggerHookWhole)
{
    const QString messages[] = {
        "plain words",
        QStringLiteral(u"J\u00f6rg \u00e9t\u00e9"),
        QStringLiteral(u"\u66f4\u65b0 \u2713 \U0001F600"),
    };
    for (const QString& message : messages) {
        const debug_session session = debugProbe({"log-to-debugger", message});

        ASSERT_TRUE(session.ended) << message.toStdString();
        EXPECT_EQ(session.exitCode, 0u);
        const QStringList lines = session.texts.filter("func=probe");
        ASSERT_EQ(lines.size(), 1) << message.toStdString();
        EXPECT_TRUE(lines.front().startsWith("INFO[")) << lines.front().toStdString();
        EXPECT_EQ(lines.front().mid(29), asDelivered(lineTail(message), session.wide)) << message.toStdString();
    }
}

TEST(WindowsDebugger, IsPresentOnlyUnderADebugger)
{
    const debug_session session = debugProbe({"debugger-present"});
    ASSERT_TRUE(session.ended);
    EXPECT_EQ(session.exitCode, 1u);

    EXPECT_EQ(testing_support::runProbe({"debugger-present"}).exitCode, 0);
}

TEST(WindowsDebugger, BreakStopsOnlyUnderADebugger)
{
    const debug_session session = debugProbe({"break-into-debugger"});
    ASSERT_TRUE(session.ended);
    EXPECT_EQ(session.exitCode, 0u);
    // The system's own breakpoint when the debuggee starts, then the probe's.
    EXPECT_EQ(session.breakpoints, 2);

    EXPECT_EQ(testing_support::runProbe({"break-into-debugger"}).exitCode, 0);
}

} // namespace
