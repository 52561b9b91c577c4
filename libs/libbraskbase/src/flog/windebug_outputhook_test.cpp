/*
 * Tests the debugger hook against captured debugger output. It checks one formatted line per
 * record and nothing when the record is filtered. It also checks that non-ASCII text survives in
 * UTF-16, and that an embedded zero byte shortens only the debugger's copy while standard output
 * and the file keep it.
 */
#include "flog.h"
#include "testing/debug_capture.h"
#include "testing/file_text.h"
#include "testing/formatted_record.h"
#include "testing/redirected_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <unistd.h>

using testing_support::fileText;
using testing_support::formatted;
using testing_support::redirected_output;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Expected text in UTF-16, the form in which the capture stores what it receives.
std::u16string utf16(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

TEST(WindebugOutputHook, SendsTheFormattedLineOnce)
{
    platform::debug_output_capture debugger;
    windebug_outputhook hook;
    {
        // The record names the hook as its target, and it has reached the hook by the end of the
        // block; its time stamp is fixed at 0 so that the expected text can be rebuilt exactly.
        flog::record r("f", 1, "fn", flog::level::warning, &hook);
        r << "to the debugger" << flog::field("key", 5);
        r.timestamp = 0;
    }
    flog::record expected("f", 1, "fn", flog::level::warning, nullptr);
    expected << "to the debugger" << flog::field("key", 5);
    expected.timestamp = 0;
    EXPECT_THAT(debugger.texts(), ElementsAre(utf16(formatted(expected))));
}

TEST(WindebugOutputHook, BelowThresholdOrDisabledSendsNothing)
{
    platform::debug_output_capture debugger;
    windebug_outputhook hook;
    hook.debug("f", 1, "fn") << "below threshold";
    hook.enabled = false;
    hook.error("f", 1, "fn") << "while disabled";
    EXPECT_THAT(debugger.texts(), IsEmpty());
}

TEST(WindebugOutputHook, NonAsciiArrivesAsTheSameCharactersInUtf16)
{
    platform::debug_output_capture debugger;
    windebug_outputhook hook;
    hook.info("f", 1, "fn") << "Grüße aus Köln \xF0\x9D\x84\x9E";
    // Exactly one text must arrive, and it must contain the message with every character intact,
    // the four-byte sequence included.
    ASSERT_EQ(debugger.texts().size(), 1u);
    EXPECT_NE(debugger.texts()[0].find(u"Grüße aus Köln \U0001D11E"), std::u16string::npos);
}

TEST(WindebugOutputHook, ZeroByteCutsOnlyTheDebuggerText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.log");
    redirected_output out(STDOUT_FILENO);
    platform::debug_output_capture debugger;
    flog::logger logger;
    logger.add_hook(std::make_unique<windebug_outputhook>());
    logger.add_hook(std::make_unique<flog::stdout_hook>());
    logger.add_hook(std::make_unique<flog::file_hook>(path.toStdString()));
    // Twelve bytes, with a zero byte after "before".
    const std::string message("before\0after", 12);

    logger.info("f", 1, "fn") << message;

    ASSERT_EQ(debugger.texts().size(), 1u);
    const std::u16string seen = debugger.texts()[0];
    // The debugger text stops at the zero byte, so it ends with the space and the six bytes before
    // it.
    EXPECT_EQ(seen.substr(seen.size() - 7), u" before");
    EXPECT_THAT(out.text(), HasSubstr(message + " "));
    EXPECT_THAT(fileText(path), HasSubstr(message + " "));
}

} // namespace
