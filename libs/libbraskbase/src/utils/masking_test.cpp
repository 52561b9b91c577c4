/*
 * Tests the helpers that mask token arguments and anonymise paths against tables of input and
 * expected text. The list wrappers must keep count and order and leave their input untouched.
 */
#include "utils/masking.h"

#include <gtest/gtest.h>

namespace {

struct textCase {
    const char* input;
    const char* expected;
};

void PrintTo(const textCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class MaskTokens : public ::testing::TestWithParam<textCase> {};

TEST_P(MaskTokens, MasksOneArgument)
{
    const QStringList masked = utils::maskTokens({QString::fromUtf8(GetParam().input)});
    ASSERT_EQ(masked.size(), 1);
    EXPECT_EQ(masked.front().toStdString(), GetParam().expected);
}

// The key match is case-sensitive, and only the first "token" counts. The prefix runs one
// character past the key and half of the rest stays: "--token=abcde" keeps "--token=" plus "ab",
// and "--token=a" keeps nothing after "=". "token" is tried before "tokenhex" and matches first,
// so "--tokenhex=0123abcd" keeps "--tokenh" plus five of the eleven characters of "ex=0123abcd".
INSTANTIATE_TEST_SUITE_P(Arguments, MaskTokens,
                         ::testing::Values(textCase{"--launchid=abc", "--launchid=abc"},
                                           textCase{"--TOKEN=secretvalue", "--TOKEN=secretvalue"},
                                           textCase{"--Token=secretvalue", "--Token=secretvalue"},
                                           textCase{"--token", "--token..."},
                                           textCase{"--tokenX", "--tokenX..."},
                                           textCase{"--token=a", "--token=..."},
                                           textCase{"--token=abcde", "--token=ab..."},
                                           textCase{"--token=abcdef", "--token=abc..."},
                                           textCase{"--tokenhex=0123abcd", "--tokenhex=01..."},
                                           textCase{"tokenABCDEFGH", "tokenABCD..."},
                                           textCase{"--token=abcdtokenefgh", "--token=abcdto..."},
                                           textCase{"C:/tokens/app.exe", "C:/tokens/app..."},
                                           textCase{"", ""}));

TEST(MaskTokensList, KeepsCountAndOrder)
{
    EXPECT_TRUE(utils::maskTokens({}).isEmpty());
    const QStringList arguments{"a", "--token=abcdef", "", "b"};
    EXPECT_EQ(utils::maskTokens(arguments), (QStringList{"a", "--token=abc...", "", "b"}));
    // The input list is taken by const reference and stays unmasked.
    EXPECT_EQ(arguments.at(1), "--token=abcdef");
}

class AnonymizePath : public ::testing::TestWithParam<textCase> {};

TEST_P(AnonymizePath, RemovesTheUserName)
{
    EXPECT_EQ(utils::anonymizePath(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

// The patterns have no anchors and are case-sensitive: "AllUsers" and "myhome" are hit, but
// lowercase "users" is not. "[^\\]*" stops only at a backslash, so all of "someone/AppData/Local"
// is replaced.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnonymizePath,
    ::testing::Values(
        textCase{R"(D:\Users\someone\AppData\Local\Temp\setup.exe)", R"(D:\Users\...\AppData\Local\Temp\setup.exe)"},
        textCase{R"(D:\Users\someone)", R"(D:\Users\...)"},
        textCase{R"(D:\Users\)", R"(D:\Users\...)"},
        textCase{R"(D:/Users/someone/AppData)", R"(D:/Users/.../AppData)"},
        textCase{R"(D:\Users\someone/AppData/Local)", R"(D:\Users\...)"},
        textCase{R"(/home/someone/.config/x)", R"(/home/.../.config/x)"},
        textCase{R"(/home/someone/Users/x)", R"(/home/.../Users/...)"},
        textCase{R"(--setup=D:\Users\someone\Downloads\setup.exe)", R"(--setup=D:\Users\...\Downloads\setup.exe)"},
        textCase{R"(D:\Users\a b\x;D:\Users\c\y)", R"(D:\Users\...\x;D:\Users\...\y)"},
        textCase{R"(E:\Shared\AllUsers\x\y)", R"(E:\Shared\AllUsers\...\y)"},
        textCase{R"(/srv/myhome/x/y)", R"(/srv/myhome/.../y)"},
        textCase{R"(d:\users\someone\x)", R"(d:\users\someone\x)"}));

TEST(AnonymizePathText, AnUnpairedSurrogateDoesNotLetTheUserNameThrough)
{
    // 0xD9FF is a lone high surrogate. The round trip through UTF-8 turns it into "?" before the
    // patterns run, so the user name still matches.
    const QString path = QChar(char16_t(0xD9FF)) + QStringLiteral(R"(D:\Users\someone\x)");
    EXPECT_EQ(utils::anonymizePath(path), QStringLiteral(R"(?D:\Users\...\x)"));
}

TEST(AnonymizePaths, KeepsCountAndOrder)
{
    EXPECT_TRUE(utils::anonymizePaths({}).isEmpty());
    const QStringList paths{"/home/a/x", "", "/home/a/x", "plain"};
    // Duplicate paths are each anonymised, and an empty path stays empty.
    EXPECT_EQ(utils::anonymizePaths(paths), (QStringList{"/home/.../x", "", "/home/.../x", "plain"}));
    EXPECT_EQ(paths.front(), "/home/a/x");
}

} // namespace
