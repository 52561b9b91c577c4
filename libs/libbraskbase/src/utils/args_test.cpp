/*
 * Table-driven checks of argvToStringList: the count limits what is read, null entries become
 * empty strings, and each entry is decoded as UTF-8, with invalid sequences turned into
 * replacement characters.
 */
#include "utils/args.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct argv_case {
    const char* name;
    int argc;
    // Some cases hold more entries than argc, so a result that read past the count would show up.
    std::vector<const char*> argv;
    QStringList expected;
};

// Makes gtest print the case's name rather than a dump of its bytes.
void PrintTo(const argv_case& c, std::ostream* os)
{
    *os << c.name;
}

class ArgvToStringList : public ::testing::TestWithParam<argv_case> {};

TEST_P(ArgvToStringList, DecodesEachArgumentAsUtf8)
{
    const argv_case& c = GetParam();
    EXPECT_EQ(utils::argvToStringList(c.argc, c.argv.data()), c.expected);
}

const QChar replacement(QChar::ReplacementCharacter);

// A zero or negative count gives an empty list because the loop never runs; the lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgvToStringList,
    ::testing::Values(
        argv_case{"ZeroCount", 0, {"prog"}, {}},
        argv_case{"NegativeCount", -3, {"prog"}, {}},
        argv_case{"ProgramPathFirst", 3, {"C:/bin/updater.exe", "--setup=a", "--"},
                  {"C:/bin/updater.exe", "--setup=a", "--"}},
        argv_case{"CountLimitsTheVector", 1, {"prog", "ignored"}, {"prog"}},
        argv_case{"NullEntryIsEmpty", 3, {"prog", nullptr, "x"}, {"prog", "", "x"}},
        argv_case{"NonAsciiUtf8", 2, {"prog", "--setup=C:/Users/J\xc3\xb6rg/\xe6\x9b\xb4\xe6\x96\xb0.exe"},
                  {"prog", QStringLiteral(u"--setup=C:/Users/J\u00f6rg/\u66f4\u65b0.exe")}},
        argv_case{"InvalidUtf8BecomesReplacement", 2, {"prog", "a\xff" "b\xc3"},
                  {"prog", QString("a") + replacement + "b" + replacement}}),
    [](const ::testing::TestParamInfo<argv_case>& info) { return info.param.name; });

} // namespace
