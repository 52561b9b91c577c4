/*
 * Tests the standard-output hook: which stream each level reaches, that filtered records write
 * nothing, and that a write failing on its descriptor loses only that line. Standard output and
 * error are captured through redirected_output, and the failure test swaps a failing descriptor in
 * under the capture for one line.
 */
#include "flog.h"
#include "testing/redirected_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using testing_support::redirected_output;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// One routing case: the level logged, the hook's all_to_stdout setting, and whether the line must
// land on standard output rather than standard error.
struct routing_case {
    const char* name;
    flog::level level;
    bool all_to_stdout;
    bool expect_stdout;
};

// Names each case by its name field in test output instead of by its raw bytes.
void PrintTo(const routing_case& c, std::ostream* os)
{
    *os << c.name;
}

class FlogStdoutHookRouting : public ::testing::TestWithParam<routing_case> {};

TEST_P(FlogStdoutHookRouting, LineGoesToTheStreamOfItsLevel)
{
    const routing_case c = GetParam();
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    flog::stdout_hook hook(c.all_to_stdout);
    // Lowered to debug so that every level in the table is accepted.
    hook.set_level(flog::level::debug);

    hook.log(c.level, "f", 1, "fn") << "routed line";

    const std::string chosen = c.expect_stdout ? out.text() : err.text();
    const std::string other = c.expect_stdout ? err.text() : out.text();
    EXPECT_THAT(chosen, HasSubstr(" routed line "));
    EXPECT_EQ(chosen.back(), '\n');
    EXPECT_THAT(other, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Levels, FlogStdoutHookRouting,
                         ::testing::Values(routing_case{"debug", flog::level::debug, false, true},
                                           routing_case{"info", flog::level::info, false, true},
                                           routing_case{"warning", flog::level::warning, false, true},
                                           routing_case{"error", flog::level::error, false, false},
                                           routing_case{"critical", flog::level::critical, false, false},
                                           routing_case{"errorAllToStdout", flog::level::error, true, true},
                                           routing_case{"criticalAllToStdout", flog::level::critical, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlogStdoutHook, BelowThresholdOrDisabledWritesNothing)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    flog::stdout_hook hook;
    // A fresh hook's threshold drops debug records, and a disabled hook drops even errors.
    hook.debug("f", 1, "fn") << "below threshold";
    hook.enabled = false;
    hook.error("f", 1, "fn") << "while disabled";
    EXPECT_THAT(out.text(), IsEmpty());
    EXPECT_THAT(err.text(), IsEmpty());
}

TEST(FlogStdoutHook, AddStdoutHookSendsErrorsToStandardError)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    flog::logger logger;
    flog::add_stdout_hook(logger);
    logger.warning("f", 1, "fn") << "a warning";
    logger.error("f", 1, "fn") << "an error";
    EXPECT_THAT(out.text(), HasSubstr("a warning"));
    EXPECT_THAT(err.text(), HasSubstr("an error"));
    EXPECT_EQ(out.text().find("an error"), std::string::npos);
}

// A descriptor that fails every write: a full device, or a pipe whose reader has gone.
int fullDevice()
{
    // Writes to /dev/full fail with ENOSPC.
    return open("/dev/full", O_WRONLY | O_CLOEXEC);
}

int pipeWithoutReader()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // With the read end closed, every write to the other end fails with EPIPE.
    close(ends[0]);
    return ends[1];
}

TEST(FlogStdoutHook, FailedWriteLosesOnlyThatLine)
{
    // The write must fail with EPIPE rather than end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // Two failing targets, each tried on both descriptors, make four runs.
    const std::function<int()> failingTargets[] = {fullDevice, pipeWithoutReader};
    for (const auto& failingTarget : failingTargets) {
        for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
            redirected_output out(descriptor);
            // The level makes the hook route the line to the descriptor under test.
            const flog::level level = descriptor == STDOUT_FILENO ? flog::level::info : flog::level::error;
            flog::stdout_hook hook;
            // Keeps the capturing descriptor so it can be put back after the failing line.
            const int file = dup(descriptor);
            const int failing = failingTarget();
            ASSERT_GE(failing, 0);
            dup2(failing, descriptor);
            close(failing);
            hook.log(level, "f", 1, "fn") << "lost line";
            // Restores the capture; the next line must arrive in it even though the previous write
            // to the same stream failed.
            dup2(file, descriptor);
            close(file);

            hook.log(level, "f", 1, "fn") << "next line";

            EXPECT_THAT(out.text(), HasSubstr(" next line "));
            EXPECT_THAT(out.text(), Not(HasSubstr("lost line")));
        }
    }
}

} // namespace
