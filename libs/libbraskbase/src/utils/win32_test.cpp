/*
 * Runs attachOrCreateConsole against a scripted platform layer that answers each console call as
 * the script says and records the call as text, while a hook captures every global log record. The
 * tests pin which calls happen and in what order, and which streams are reopened for each handle
 * type. They also check which warnings are logged and which C++ stream states are cleared.
 */
#include "flog.h"
#include "testing/console_script.h"
#include "testing/capture_hook.h"
#include "utils/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>

using platform::console_script::calls;
using platform::console_script::script;
using testing_support::capture_hook;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The text that each recorded call leaves. -11, -12 and -10 are the output, error and input ids
// that GetStdHandle takes.
const std::string getOutput = "GetStdHandle -11";
const std::string getError = "GetStdHandle -12";
const std::string getInput = "GetStdHandle -10";
const std::string typeOfOutput = "GetFileType 1";
const std::string typeOfError = "GetFileType 2";
const std::string typeOfInput = "GetFileType 0";
const std::string reopenInput = "reopenOnConsole CONIN$ r 0";
const std::string reopenOutput = "reopenOnConsole CONOUT$ w 1";
const std::string reopenError = "reopenOnConsole CONOUT$ w 2";

// The order in which the code reads the handle types: output, error, then input, all before any
// reopening.
const std::vector<std::string> readTypes = {getOutput, typeOfOutput, getError, typeOfError, getInput, typeOfInput};

// The first vector is taken by value, so the caller's vector stays unchanged.
std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class AttachOrCreateConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook raises the global level to debug, so the debug message of the early exit is
        // caught too.
        records = testing_support::captureGlobalLogger();
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> result;
        for (const auto& r : *records)
            result.push_back(r.message);
        return result;
    }

    std::shared_ptr<capture_hook::list> records;
};

TEST_F(AttachOrCreateConsole, ExistingConsoleMakesNoOtherCall)
{
    // The flag makes no difference once a console exists: only GetConsoleWindow is called.
    for (const bool createNew : {false, true}) {
        // The record list lives for the whole test, so each pass starts it empty.
        records->clear();
        script answers;
        answers.hasConsole = true;
        platform::console_script::install(answers);

        utils::attachOrCreateConsole(createNew);

        EXPECT_THAT(calls(), ElementsAre("GetConsoleWindow")) << createNew;
        ASSERT_EQ(records->size(), 1u) << createNew;
        // The only field is the function name given to the logging macro.
        const auto& r = records->front();
        EXPECT_EQ(r.level, flog::level::debug);
        EXPECT_EQ(r.message, "exiting early as application already has a console");
        ASSERT_EQ(r.fields.size(), 1u);
        EXPECT_EQ(r.value("func"), "utils::attachOrCreateConsole");
    }
}

struct opening_case {
    const char* name;
    bool createNew;
    std::vector<std::string> openingCalls;
};

void PrintTo(const opening_case& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleOpening : public AttachOrCreateConsole, public ::testing::WithParamInterface<opening_case> {};

TEST_P(ConsoleOpening, FailureTouchesNoStreamAndLogsNothing)
{
    script answers;
    answers.attachSucceeds = false;
    answers.allocSucceeds = false;
    platform::console_script::install(answers);
    // A stream that stays failed shows that stream states are cleared only after a console was
    // opened.
    std::cout.setstate(std::ios::failbit);

    utils::attachOrCreateConsole(GetParam().createNew);

    EXPECT_THAT(calls(), ElementsAreArray(concat({"GetConsoleWindow"}, GetParam().openingCalls)));
    EXPECT_THAT(*records, IsEmpty());
    EXPECT_TRUE(std::cout.fail());
    // Clears the state so that it does not leak into later tests.
    std::cout.clear();
}

TEST_P(ConsoleOpening, SuccessReadsAllTypesBeforeReopening)
{
    platform::console_script::install(script{});

    utils::attachOrCreateConsole(GetParam().createNew);

    // After the opening calls come all six type reads, then the reopenings in the order input,
    // output, error.
    EXPECT_THAT(calls(), ElementsAreArray(concat(concat(concat({"GetConsoleWindow"}, GetParam().openingCalls), readTypes),
                                                 {reopenInput, reopenOutput, reopenError})));
    EXPECT_THAT(*records, IsEmpty());
}

// The case name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleOpening,
                         ::testing::Values(opening_case{"Attach", false, {"AttachConsole -1"}},
                                           opening_case{"Allocate", true, {"FreeConsole", "AllocConsole"}}),
                         [](const ::testing::TestParamInfo<opening_case>& info) { return info.param.name; });

struct handle_type_case {
    const char* name;
    DWORD type;
    bool reopened;
};

void PrintTo(const handle_type_case& c, std::ostream* os)
{
    *os << c.name;
}

class HandleType : public AttachOrCreateConsole, public ::testing::WithParamInterface<handle_type_case> {};

TEST_P(HandleType, DecidesWhetherEachStreamIsReopened)
{
    const std::string reopenings[3] = {reopenInput, reopenOutput, reopenError};
    // Each pass gives one stream the case's handle type, with the index following the order of
    // reopenings: 0 input, 1 output, 2 error. The other two streams keep the script's default type
    // and are reopened.
    for (int redirected = 0; redirected < 3; ++redirected) {
        script answers;
        answers.fileTypes[redirected] = GetParam().type;
        platform::console_script::install(answers);

        utils::attachOrCreateConsole(false);

        std::vector<std::string> expected = concat({"GetConsoleWindow", "AttachConsole -1"}, readTypes);
        for (int stream = 0; stream < 3; ++stream)
            if (stream != redirected || GetParam().reopened)
                expected.push_back(reopenings[stream]);
        EXPECT_THAT(calls(), ElementsAreArray(expected)) << "descriptor " << redirected;
    }
    EXPECT_THAT(*records, IsEmpty());
}

// Unknown and character types follow the console and are reopened. Disk, pipe and remote handles
// were redirected and are left alone.
INSTANTIATE_TEST_SUITE_P(Cases, HandleType,
                         ::testing::Values(handle_type_case{"Unknown", FILE_TYPE_UNKNOWN, true},
                                           handle_type_case{"Disk", FILE_TYPE_DISK, false},
                                           handle_type_case{"Char", FILE_TYPE_CHAR, true},
                                           handle_type_case{"Pipe", FILE_TYPE_PIPE, false},
                                           handle_type_case{"Remote", FILE_TYPE_REMOTE, false}),
                         [](const ::testing::TestParamInfo<handle_type_case>& info) { return info.param.name; });

TEST_F(AttachOrCreateConsole, FailedReopeningWarnsAndTheOthersStillHappen)
{
    const char* warnings[3] = {"failed to reopen console CONIN", "failed to reopen console CONOUT (for stdout)",
                               "failed to reopen console CONOUT (for stderr)"};
    // A failing reopening gives one warning but does not stop the later ones, so all three calls
    // still appear.
    for (int failing = 0; failing < 3; ++failing) {
        records->clear();
        script answers;
        answers.reopenFails[failing] = true;
        platform::console_script::install(answers);

        utils::attachOrCreateConsole(false);

        EXPECT_THAT(calls(), ElementsAreArray(concat(concat({"GetConsoleWindow", "AttachConsole -1"}, readTypes),
                                                     {reopenInput, reopenOutput, reopenError})));
        ASSERT_EQ(records->size(), 1u) << failing;
        const auto& r = records->front();
        EXPECT_EQ(r.level, flog::level::warning);
        EXPECT_EQ(r.message, warnings[failing]);
        ASSERT_EQ(r.fields.size(), 1u);
        EXPECT_EQ(r.value("func"), "utils::attachOrCreateConsole");
    }
}

TEST_F(AttachOrCreateConsole, AllReopeningsFailingGiveThreeWarningsInOrder)
{
    script answers;
    answers.reopenFails[0] = answers.reopenFails[1] = answers.reopenFails[2] = true;
    platform::console_script::install(answers);

    // createNew set to true takes the allocate path. The warnings keep the order input, output,
    // error.
    utils::attachOrCreateConsole(true);

    EXPECT_THAT(messages(), ElementsAre("failed to reopen console CONIN", "failed to reopen console CONOUT (for stdout)",
                                        "failed to reopen console CONOUT (for stderr)"));
}

TEST_F(AttachOrCreateConsole, ClearsTheSixStandardStreamStatesButNotTheLogStreams)
{
    script answers;
    // The states are cleared even when the stdout reopening fails.
    answers.reopenFails[1] = true;
    platform::console_script::install(answers);
    const auto broken = std::ios::failbit | std::ios::badbit | std::ios::eofbit;
    std::ios* narrow[] = {&std::cout, &std::cerr, &std::cin, &std::clog};
    std::wios* wide[] = {&std::wcout, &std::wcerr, &std::wcin, &std::wclog};
    for (std::ios* stream : narrow)
        stream->setstate(broken);
    for (std::wios* stream : wide)
        stream->setstate(broken);

    utils::attachOrCreateConsole(false);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(narrow[i]->good()) << i;
        EXPECT_TRUE(wide[i]->good()) << i;
    }
    // clog and wclog, the last entry of each array, are left out of the clearing and keep the
    // states set above.
    EXPECT_EQ(std::clog.rdstate(), broken);
    EXPECT_EQ(std::wclog.rdstate(), broken);
}

} // namespace
