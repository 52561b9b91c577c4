// The cost of one log statement into a log file, beside spdlog's file sink
// flushing every line and a bare write(2) of a line of the same length.

#include "flog.h"
#include "testing/formatted_record.h"

#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

QTemporaryDir& scratch()
{
    // One directory for the whole process, so every benchmark writes its log into the same place
    // and all of it is removed when the static is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

std::string scratchPath(const char* name)
{
    return scratch().filePath(name).toStdString();
}

void logStatement()
{
    FLOG_INFO("bench::logStatement") << "update step finished" << flog::field("setup", "C:/Users/.../setup.exe")
                                     << flog::field("exit code", 0) << flog::field("restart", true);
}

// The line logStatement writes, for the yardsticks to write one as long.
const std::string& sampleLine()
{
    // Built once, on first use, from a record with the same message and fields as logStatement, so
    // BM_SpdlogFileSink and BM_BareWrite write a line of the same bytes each iteration.
    static const std::string line = [] {
        flog::record r(__FILE__, __LINE__, "bench::logStatement", flog::level::info, nullptr);
        r << "update step finished" << flog::field("setup", "C:/Users/.../setup.exe") << flog::field("exit code", 0)
          << flog::field("restart", true);
        return testing_support::formatted(r);
    }();
    return line;
}

void addFileHookOnce()
{
    // The hook is added on the first call only; the four-thread runs share it, since a static's
    // initialiser runs once even when threads reach it together, and without this guard every run
    // would add one more hook and write each statement again.
    static const bool added = [] {
        flog::global_logger.add_hook(std::make_unique<flog::file_hook>(scratchPath("flog.log")));
        return true;
    }();
    benchmark::DoNotOptimize(added);
}

void BM_FlogFileHook(benchmark::State& state)
{
    addFileHookOnce();
    for (auto _ : state)
        logStatement();
}
BENCHMARK(BM_FlogFileHook);
// The same statement from four threads at once, so the time includes contention for the one logger
// and file.
BENCHMARK(BM_FlogFileHook)->Threads(4);

void BM_FlogBelowThreshold(benchmark::State& state)
{
    addFileHookOnce();
    // A debug statement with the same message and fields and the same file hook in place, timed
    // beside BM_FlogFileHook.
    for (auto _ : state)
        FLOG_DEBUG("bench::belowThreshold") << "update step finished" << flog::field("setup", "C:/Users/.../setup.exe")
                                            << flog::field("exit code", 0) << flog::field("restart", true);
}
BENCHMARK(BM_FlogBelowThreshold);

std::shared_ptr<spdlog::logger> spdlogFileLogger()
{
    static const auto logger = [] {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(scratchPath("spdlog.log"));
        auto made = std::make_shared<spdlog::logger>("bench", sink);
        // A time stamp per line, as flog writes it.
        made->set_pattern("INFO[%Y-%m-%d %H:%M:%S.%e] %v");
        // Flushes after every message at any level, so each line reaches the file as soon as it is
        // logged.
        made->flush_on(spdlog::level::trace);
        return made;
    }();
    return logger;
}

void BM_SpdlogFileSink(benchmark::State& state)
{
    const auto logger = spdlogFileLogger();
    // The same blanks as flog's alignment, so both lines are byte for byte alike.
    const std::string& line = sampleLine();
    const std::string message = "update step finished";
    // The blanks are whatever lies between the end of the message and "func=" in flog's line, so
    // the spdlog line is padded to the same column.
    const std::size_t messageEnd = line.find(message) + message.size();
    const std::string padding = line.substr(messageEnd, line.find("func=") - messageEnd);
    for (auto _ : state)
        logger->info("{}{}func={} setup={} exit code={} restart={}", message, padding, "bench::logStatement",
                     "C:/Users/.../setup.exe", 0, "yes");
}
BENCHMARK(BM_SpdlogFileSink);
BENCHMARK(BM_SpdlogFileSink)->Threads(4);

void BM_BareWrite(benchmark::State& state)
{
    // Opened once and shared by all threads; O_APPEND makes each write land at the current end of
    // the file.
    static const int fd = ::open(scratchPath("write.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string& line = sampleLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
}
BENCHMARK(BM_BareWrite);
BENCHMARK(BM_BareWrite)->Threads(4);

} // namespace

BENCHMARK_MAIN();
