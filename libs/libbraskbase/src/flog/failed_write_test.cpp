// A write that fails on a real file, as on a full disk: the file is allowed to
// grow by only a few bytes, then the limit is lifted again.

#include "flog.h"
#include "testing/file_text.h"
#include "testing/lines_of.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::fileText;
using testing_support::linesOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

enum class sink { file, standard_output, standard_error };

struct failure_case {
    const char* name;
    sink target;
    off_t room; // bytes of the failing line that still fit
};

void PrintTo(const failure_case& c, std::ostream* os)
{
    *os << c.name;
}

off_t sizeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// Files may grow to `size` bytes only; a write beyond fails (SIGXFSZ is
// ignored, so it fails instead of ending the process).
void limitFileSize(off_t size)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(size);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A hook whose lines reach `path`: a file hook, or a standard-output hook
// with the chosen standard descriptor pointed at the file.
std::unique_ptr<flog::output_hook> hookWritingTo(sink target, const std::string& path)
{
    if (target == sink::file)
        return std::make_unique<flog::file_hook>(path);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::dup2(file, target == sink::standard_output ? STDOUT_FILENO : STDERR_FILENO);
    ::close(file);
    return std::make_unique<flog::stdout_hook>();
}

class FlogFailedWrite : public ::testing::TestWithParam<failure_case> {
protected:
    QTemporaryDir dir;
    std::string path = dir.filePath("out.log").toStdString();
};

TEST_P(FlogFailedWrite, LosesOnlyTheLineThatCouldNotBeWritten)
{
    const failure_case c = GetParam();
    const flog::level lvl = c.target == sink::standard_error ? flog::level::error : flog::level::info;
    // In a child of its own, so the limit and the redirection end with it.
    EXPECT_EXIT(
        {
            auto hook = hookWritingTo(c.target, path);
            hook->log(lvl, __FILE__, __LINE__, "test") << "before";
            limitFileSize(sizeOf(path) + c.room);
            hook->log(lvl, __FILE__, __LINE__, "test") << "lost";
            liftFileSizeLimit();
            hook->log(lvl, __FILE__, __LINE__, "test") << "after";
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    const std::string text = fileText(QString::fromStdString(path));
    EXPECT_THAT(text, Not(HasSubstr("lost")));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GE(lines.size(), 3u) << text;
    const std::string& before = lines[lines.size() - 3];
    const std::string& cutShort = lines[lines.size() - 2];
    const std::string& after = lines.back();
    const std::string tag = lvl == flog::level::error ? "ERRO[" : "INFO[";
    EXPECT_THAT(before, StartsWith(tag));
    EXPECT_THAT(before, HasSubstr("] before "));
    // What the failed write got into the file stays on a line of its own.
    EXPECT_EQ(cutShort, tag.substr(0, static_cast<std::size_t>(c.room)));
    EXPECT_THAT(after, StartsWith(tag));
    EXPECT_THAT(after, HasSubstr("] after "));
    EXPECT_EQ(text.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Sinks, FlogFailedWrite,
                         ::testing::Values(failure_case{"fileNothingFits", sink::file, 0},
                                           failure_case{"fileLineCutShort", sink::file, 5},
                                           failure_case{"stdoutNothingFits", sink::standard_output, 0},
                                           failure_case{"stdoutLineCutShort", sink::standard_output, 5},
                                           failure_case{"stderrLineCutShort", sink::standard_error, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
