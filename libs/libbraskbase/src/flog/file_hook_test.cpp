/*
 * Checks the file hook against real files in a temporary directory: the banner at each opening,
 * appending after earlier content, the exception and untouched directory for a path that cannot be
 * opened, close-on-exec on the hook's descriptor, the threshold and enabled switch, and lines
 * readable while the hook is still open. It also checks that banner and colour stay out of the
 * standard streams and the debugger. Lines are compared only after their tag and time stamp, since
 * the time stamp differs from run to run.
 */
#include "flog.h"
#include "testing/debug_capture.h"
#include "testing/field_lists.h"
#include "testing/file_text.h"
#include "testing/formatted_record.h"
#include "testing/lines_of.h"
#include "testing/redirected_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using testing_support::fileText;
using testing_support::formattedTail;
using testing_support::keysOf;
using testing_support::linesOf;
using testing_support::redirected_output;
using testing_support::tagAndTimeStampLength;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What follows the time stamp in a banner line with this message.
std::string bannerTail(const std::string& message)
{
    // File and line appear only in critical lines, so they need not match what the constructor
    // passes.
    flog::record r("f", 1, "flog::file_hook::file_hook", flog::level::debug, nullptr);
    r << message;
    return formattedTail(r);
}

void expectBanner(const std::vector<std::string>& lines, std::size_t first)
{
    const std::string rule(61, '=');
    const std::vector<std::string> messages{"", rule, "=== Launching of a new instance", rule};
    // A failed assertion here returns from this helper only; the caller's later checks still run.
    ASSERT_GE(lines.size(), first + messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string& line = lines[first + i];
        EXPECT_EQ(line.substr(0, 5), "DEBU[") << line;
        EXPECT_EQ(line.substr(tagAndTimeStampLength), bannerTail(messages[i])) << line;
    }
    // The empty-message line holds the separator blank plus 55 blanks of padding, 56 in all,
    // before its only field.
    EXPECT_EQ(lines[first].substr(tagAndTimeStampLength), std::string(56, ' ') + "func=flog::file_hook::file_hook");
}

class FlogFileHook : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("run.log");
    // The hook takes a std::string path; toStdString gives the UTF-8 bytes of the Qt path.
    std::string utf8Path = path.toStdString();
};

TEST_F(FlogFileHook, NewFileStartsWithTheBanner)
{
    flog::file_hook hook(utf8Path);
    const auto lines = linesOf(fileText(path));
    EXPECT_EQ(lines.size(), 4u);
    expectBanner(lines, 0);
}

TEST_F(FlogFileHook, ExistingFileKeepsItsContentAndGetsTheBannerAppended)
{
    {
        QFile old(path);
        old.open(QIODevice::WriteOnly);
        old.write("earlier run\n");
    }
    flog::file_hook hook(utf8Path);
    hook.info("f", 1, "fn") << "after banner";
    const auto lines = linesOf(fileText(path));
    // One earlier line, four banner lines and the new record make six.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "earlier run");
    expectBanner(lines, 1);
    EXPECT_THAT(lines[5], HasSubstr(" after banner "));
}

TEST_F(FlogFileHook, PathInAMissingDirectoryThrowsAndCreatesNothing)
{
    const std::string missing = dir.filePath("absent/run.log").toStdString();
    try {
        flog::file_hook hook(missing);
        FAIL() << "no exception";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "failed to open log file");
        // func and obj come from the exception's constructor arguments, ahead of the filename
        // field that add appends.
        EXPECT_THAT(keysOf(e.fields), ElementsAre("func", "obj", "filename"));
        EXPECT_EQ(e.fields[0].value, "flog::file_hook::file_hook");
        EXPECT_EQ(e.fields[2].value, missing);
    }
    // A failed open must leave neither the missing directory nor the file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The descriptor flags of every descriptor this process holds on `path`.
std::vector<int> descriptorFlagsOn(const QString& path)
{
    std::vector<int> flags;
    // Links under /proc/self/fd point to resolved paths, so the target is canonicalised before
    // comparing; this works only on Linux.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& number : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(descriptors.filePath(number)) == target)
            flags.push_back(fcntl(number.toInt(), F_GETFD));
    return flags;
}

TEST_F(FlogFileHook, FileIsClosedForProgramsStartedWhileItIsOpen)
{
    flog::file_hook hook(utf8Path);
    // Exactly one descriptor is open on the file, and its descriptor flags are FD_CLOEXEC alone.
    EXPECT_THAT(descriptorFlagsOn(path), ElementsAre(FD_CLOEXEC));
}

TEST_F(FlogFileHook, RecordsBelowThresholdOrWhileDisabledWriteNothing)
{
    flog::file_hook hook(utf8Path);
    hook.debug("f", 1, "fn") << "below threshold";
    hook.enabled = false;
    hook.error("f", 2, "fn") << "while disabled";
    hook.enabled = true;
    hook.error("f", 3, "fn") << "accepted";
    const auto lines = linesOf(fileText(path));
    // Four banner lines plus only the accepted error line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].substr(0, 5), "ERRO[");
    EXPECT_THAT(lines[4], HasSubstr(" accepted "));
}

TEST_F(FlogFileHook, EveryLineIsInTheFileWhileTheHookIsOpen)
{
    flog::file_hook hook(utf8Path);
    hook.info("f", 1, "fn") << "info line";
    hook.error("f", 2, "fn") << "error line";
    // The file is read while the hook still exists, so every line must already have been flushed.
    const auto lines = linesOf(fileText(path));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(lines[4], HasSubstr(" info line "));
    EXPECT_THAT(lines[5], HasSubstr(" error line "));
}

TEST_F(FlogFileHook, BannerNeverReachesTheStandardStreamsOrTheDebugger)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    platform::debug_output_capture debugger;
    flog::global_logger.set_level(flog::level::debug);
    flog::install_qt_message_handler();
    flog::add_stdout_hook(flog::global_logger);

    // The banner is written while the hook is built, before the logger owns it, and must show up
    // nowhere but the file.
    flog::global_logger.add_hook(std::make_unique<flog::file_hook>(utf8Path));
    EXPECT_THAT(out.text(), IsEmpty());
    EXPECT_THAT(err.text(), IsEmpty());
    EXPECT_THAT(debugger.texts(), IsEmpty());

    FLOG_ERROR("test") << "reaches every sink";
    EXPECT_THAT(err.text(), HasSubstr("reaches every sink"));
    // Exactly one debugger text: the error, with no banner line before it.
    EXPECT_EQ(debugger.texts().size(), 1u);
    EXPECT_THAT(fileText(path), HasSubstr("reaches every sink"));
    EXPECT_THAT(out.text(), Not(HasSubstr("Launching")));
}

TEST_F(FlogFileHook, ColourReachesEverySinkButTheFile)
{
    redirected_output out(STDOUT_FILENO);
    redirected_output err(STDERR_FILENO);
    platform::debug_output_capture debugger;
    flog::logger logger;
    logger.add_hook(std::make_unique<windebug_outputhook>());
    logger.add_hook(std::make_unique<flog::stdout_hook>());
    // Colour is switched on after the hooks are added; the file hook still writes plain text.
    logger.add_hook(std::make_unique<flog::file_hook>(utf8Path));
    logger.set_colored(true);

    logger.warning("f", 1, "fn") << "warned";
    logger.error("f", 1, "fn") << "failed";

    const std::string escape = "\033[";
    EXPECT_THAT(out.text(), HasSubstr(escape + "38;5;214mwarned"));
    EXPECT_THAT(err.text(), HasSubstr(escape + "38;5;160mfailed"));
    // The warning and the error each reach the debugger once, the error second.
    ASSERT_EQ(debugger.texts().size(), 2u);
    EXPECT_NE(debugger.texts()[1].find(u"\033[38;5;160mfailed"), std::u16string::npos);
    const std::string file = fileText(path);
    EXPECT_THAT(file, HasSubstr(" failed "));
    EXPECT_THAT(file, Not(HasSubstr("\033")));
}

} // namespace
