/*
 * Checks the Qt bridge end to end. It covers how each message type maps to a record level, how the
 * message text and context are copied into the record, and what a null context gives. It also
 * checks where lines appear once the debugger, stdout and file hooks are attached. A death test
 * confirms that a fatal message is written to every hook before the process aborts.
 */
#include "flog.h"
#include "testing/debug_capture.h"
#include "testing/capture_hook.h"
#include "testing/redirected_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtDebug>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using testing_support::captureGlobalLogger;
using testing_support::redirected_output;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

struct level_case {
    const char* name;
    QtMsgType type;
    std::int32_t level;
};

// Gives gtest a readable name for each parameter in failure output.
void PrintTo(const level_case& c, std::ostream* os)
{
    *os << c.name;
}

class FlogQtLevels : public ::testing::TestWithParam<level_case> {};

TEST_P(FlogQtLevels, MessageTypeGivesItsRecordLevel)
{
    auto records = captureGlobalLogger();
    const QMessageLogContext context("qt.cpp", 12, "Q::f", "qt.core");
    flog::qt_message_handler(GetParam().type, context, "text");
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().level, GetParam().level);
}

// 5 lies outside Qt's five types yet within what the enum can hold.
INSTANTIATE_TEST_SUITE_P(Types, FlogQtLevels,
                         ::testing::Values(level_case{"debug", QtDebugMsg, flog::level::debug},
                                           level_case{"info", QtInfoMsg, flog::level::info},
                                           level_case{"warning", QtWarningMsg, flog::level::warning},
                                           level_case{"criticalIsError", QtCriticalMsg, flog::level::error},
                                           level_case{"unknownIsDebug", static_cast<QtMsgType>(5), flog::level::debug}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlogQt, RecordCarriesContextSimplifiedMessageAndCategory)
{
    auto records = captureGlobalLogger();
    const QMessageLogContext context("qt.cpp", 12, "Q::f", "qt.core");
    // After simplification this message is expected to read "lead and inner trail": the ends are
    // trimmed, and the tabs, newlines and space runs each become one space.
    flog::qt_message_handler(QtWarningMsg, context, "  lead\t and\n\ninner   trail \n");
    ASSERT_EQ(records->size(), 1u);
    const auto& r = records->front();
    EXPECT_EQ(r.message, "lead and inner trail");
    EXPECT_EQ(r.file, "qt.cpp");
    EXPECT_EQ(r.line, 12);
    // The record constructor always adds func first, and the handler appends category after it.
    ASSERT_EQ(r.fields.size(), 2u);
    EXPECT_EQ(r.fields[0].key, "func");
    EXPECT_EQ(r.fields[0].value, "Q::f");
    EXPECT_EQ(r.fields[1].key, "category");
    EXPECT_EQ(r.fields[1].value, "qt.core");
}

TEST(FlogQt, EmptyContextGivesUnknownAndCategoryNullptr)
{
    auto records = captureGlobalLogger();
    // A default context has null file, function and category. file and func read "unknown" through
    // the record constructor, while the category field is expected to read "nullptr".
    flog::qt_message_handler(QtInfoMsg, QMessageLogContext(), "text");
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().file, "unknown");
    EXPECT_EQ(records->front().value("func"), "unknown");
    EXPECT_EQ(records->front().value("category"), "nullptr");
}

TEST(FlogQt, CriticalMessageGoesToStandardErrorAsAnErrorLine)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    flog::install_qt_message_handler();
    flog::add_stdout_hook(flog::global_logger);
    qCritical("broken %d", 7);
    // Critical becomes error, and this test expects error lines on standard error with the "ERRO["
    // prefix and nothing on standard output.
    EXPECT_EQ(err.text().substr(0, 5), "ERRO[");
    EXPECT_THAT(err.text(), HasSubstr(" broken 7 "));
    EXPECT_THAT(out.text(), IsEmpty());
}

TEST(FlogQt, MessageBeforeTheStdoutHookReachesOnlyTheDebugger)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    platform::debug_output_capture debugger;
    flog::global_logger.set_level(flog::level::debug);
    flog::install_qt_message_handler();
    // Only the debugger hook added by install_qt_message_handler exists here, so this message must
    // not reach standard output.
    qWarning("early message");
    flog::add_stdout_hook(flog::global_logger);
    qWarning("late message");

    // Both messages reach the debugger hook, since it was added before either of them.
    ASSERT_EQ(debugger.texts().size(), 2u);
    EXPECT_NE(debugger.texts()[0].find(u" early message "), std::u16string::npos);
    EXPECT_THAT(out.text(), Not(HasSubstr("early message")));
    EXPECT_THAT(out.text(), HasSubstr("late message"));
    EXPECT_THAT(err.text(), IsEmpty());
}

// abort() ends the process before a test could read the debugger capture, so
// the dying process copies each debugger text to standard error as it comes.
void fatalMessageWithAllHooks(const std::string& logPath)
{
    // The capture is static so it is still alive when abort runs in the dying process.
    static platform::debug_output_capture debugger([](const std::u16string& text) {
        std::fprintf(stderr, "debugger: %s", QString::fromStdU16String(text).toUtf8().constData());
    });
    flog::global_logger.set_level(flog::level::debug);
    flog::install_qt_message_handler();
    flog::add_stdout_hook(flog::global_logger);
    flog::global_logger.add_hook(std::make_unique<flog::file_hook>(logPath));
    // A fatal message makes the handler call std::abort after delivery, which is the SIGABRT the
    // death test expects.
    flog::qt_message_handler(QtFatalMsg, QMessageLogContext(nullptr, 0, "Q::f", nullptr), "last words");
}

TEST(FlogQtDeathTest, FatalMessageLogsACriticalLineOnEveryHookThenAborts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.log");
    const std::string line = R"(CRIT\[[^]]*\] last words +func=Q::f category=nullptr location=unknown:0)";
    // The same line appears twice on standard error in hook order. The debugger copy comes first,
    // because install adds that hook first, and the stdout hook's error-stream line comes second.
    EXPECT_EXIT(fatalMessageWithAllHooks(path.toStdString()), ::testing::KilledBySignal(SIGABRT),
                "debugger: " + line + "\n" + line + "\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file hook must have written the line before abort, since the parent reads the file after
    // the child dies.
    EXPECT_THAT(file.readAll().toStdString(), ::testing::ContainsRegex(line));
}

} // namespace
