/*
 * Tests the POSIX versions of the Windows debugger calls. A forked child that asks the test
 * process to trace it plays the debuggee, and its wait statuses show whether it saw a tracer or
 * stopped on SIGTRAP. Output capture is checked inside the test process itself.
 */
#include "utils/win32.h"
#include "win32.h"
#include "testing/debug_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Exit code of a child whose PTRACE_TRACEME failed. It differs from the body results 1, 2 and 3,
// so the tests can skip instead of failing.
constexpr int tracingForbidden = 100;

// Forks a child that the test process traces, as a debugger would; the child
// runs body and exits with its result.
pid_t startTracedChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // After PTRACE_TRACEME the parent is the tracer, so TracerPid in the child's status is
        // nonzero and a SIGTRAP stops the child instead of ending it.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(tracingForbidden);
        ::_exit(body());
    }
    return child;
}

// Wait status after the child's next stop or its end.
int nextStatus(pid_t child)
{
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child) << "the child gave no wait status";
    return status;
}

bool tracingIsForbidden(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == tracingForbidden;
}

TEST(PosixDebugger, NoTracerMeansNoDebuggerAndNoBreak)
{
    // Fails if the test run itself is traced. Without a tracer the break call must return, or
    // SIGTRAP's default action would end the test.
    ASSERT_FALSE(IsDebuggerPresent());
    utils::breakIntoDebuggerIfPresent();
}

TEST(PosixDebugger, TracerIsReportedAsDebugger)
{
    // The child exits with 1 when it saw a tracer and with 2 when it saw none.
    const int status = nextStatus(startTracedChild([] { return IsDebuggerPresent() ? 1 : 2; }));
    if (tracingIsForbidden(status))
        GTEST_SKIP() << "this machine forbids tracing";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(PosixDebugger, BreakStopsInTheAttachedDebuggerAndGoesOn)
{
    const pid_t child = startTracedChild([] {
        utils::breakIntoDebuggerIfPresent();
        return 3;
    });
    const int stop = nextStatus(child);
    if (tracingIsForbidden(stop))
        GTEST_SKIP() << "this machine forbids tracing";
    ASSERT_TRUE(WIFSTOPPED(stop));
    EXPECT_EQ(WSTOPSIG(stop), SIGTRAP);
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    // PTRACE_CONT with no signal drops the SIGTRAP, so the child goes on to return 3 instead of
    // dying from it.
    const int end = nextStatus(child);
    ASSERT_TRUE(WIFEXITED(end));
    EXPECT_EQ(WEXITSTATUS(end), 3);
}

TEST(PosixDebugger, OutputIsCapturedAsUtf16UpToTheFirstZero)
{
    platform::debug_output_capture capture;
    OutputDebugStringW(L"line\n");
    OutputDebugStringW(L"K\u00f6ln \U0001D11E");
    // The array holds two strings, but only "before" is captured, because the wide text is read up
    // to its first zero.
    const wchar_t cut[] = L"before\0after";
    OutputDebugStringW(cut);
    EXPECT_THAT(capture.texts(), ElementsAre(u"line\n", u"K\u00f6ln \U0001D11E", u"before"));
}

TEST(PosixDebugger, OutputWithoutCaptureIsDropped)
{
    // Sent while no capture exists, so OutputDebugStringW finds no list and drops the text; the
    // capture made next starts empty.
    OutputDebugStringW(L"nobody listens");
    platform::debug_output_capture capture;
    EXPECT_THAT(capture.texts(), IsEmpty());
}

} // namespace
