#include "utils/launch_id.h"

#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/printable.h"
#include "utils/uniform_index.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz012345679";

// Pearson's statistic of `counts` against equal expectations.
double chiSquare(const std::vector<long>& counts)
{
    long total = 0;
    for (long c : counts)
        total += c;
    const double expected = double(total) / double(counts.size());
    double sum = 0;
    for (long c : counts)
        sum += (double(c) - expected) * (double(c) - expected) / expected;
    return sum;
}

// For 34 degrees of freedom this lies about 5.4 standard normal deviations out
// (p < 1e-7), so a sound draw practically never fails while a skew of a few
// percent between characters does at once.
constexpr double chiSquareLimit34 = 100.0;

TEST(LaunchId, AlphabetIsTheLowerCaseLettersAndDigitsWithoutEight)
{
    EXPECT_EQ(utils::launchIdAlphabet, alphabet);
    EXPECT_EQ(utils::launchIdAlphabet.size(), 35u);
}

TEST(LaunchId, DrawnIdHasTwentyCharactersOfTheAlphabet)
{
    ASSERT_EQ(utils::launchId.size(), 20u);
    EXPECT_EQ(utils::launchId.find_first_not_of(alphabet), std::string::npos) << utils::launchId;
}

TEST(RandomString, GivesTheLengthAskedForFromTheAlphabet)
{
    EXPECT_EQ(utils::randomString(0, alphabet), "");
    EXPECT_EQ(utils::randomString(-1, alphabet), "");
    EXPECT_EQ(utils::randomString(3, ""), "");
    EXPECT_EQ(utils::randomString(5, "x"), "xxxxx");
    const std::string drawn = utils::randomString(1000, "ab");
    EXPECT_EQ(drawn.size(), 1000u);
    EXPECT_EQ(drawn.find_first_not_of("ab"), std::string::npos);
}

TEST(RandomString, EveryCharacterIsEquallyLikelyAtEveryPosition)
{
    constexpr int draws = 20000;
    std::vector<long> overall(alphabet.size());
    std::vector<std::vector<long>> perPosition(20, std::vector<long>(alphabet.size()));
    for (int i = 0; i < draws; ++i) {
        const std::string id = utils::randomString(20, utils::launchIdAlphabet);
        for (std::size_t position = 0; position < id.size(); ++position) {
            const std::size_t index = alphabet.find(id[position]);
            ASSERT_NE(index, std::string::npos);
            ++overall[index];
            ++perPosition[position][index];
        }
    }
    EXPECT_LT(chiSquare(overall), chiSquareLimit34);
    for (std::size_t position = 0; position < perPosition.size(); ++position)
        EXPECT_LT(chiSquare(perPosition[position]), chiSquareLimit34) << "position " << position;
}

// The multiplicative inverse of an odd number modulo 2^32 (Newton's iteration).
constexpr std::uint32_t inverseModulo2To32(std::uint32_t odd)
{
    std::uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - odd * inverse;
    return inverse;
}

TEST(UniformIndex, DrawsAgainExactlyForTheElevenValuesThatWouldFavourLowIndices)
{
    // 2^32 mod 35 is 11: the x with (x * 35) mod 2^32 below 11 are the surplus
    // that a remainder or a plain scaling would hand to eleven of the indices.
    constexpr std::uint32_t inverse35 = inverseModulo2To32(35);
    static_assert(std::uint32_t(35u * inverse35) == 1u);
    for (std::uint32_t low = 0; low < 40; ++low) {
        const std::array<std::uint32_t, 2> script{low * inverse35, 0xFFFFFFFFu};
        int used = 0;
        const std::uint32_t index = utils::uniformIndex(35, [&] { return script[used++]; });
        if (low < 11) {
            EXPECT_EQ(used, 2) << "low half " << low;
            EXPECT_EQ(index, 34u);
        } else {
            EXPECT_EQ(used, 1) << "low half " << low;
            EXPECT_EQ(index, std::uint32_t((std::uint64_t(script[0]) * 35) >> 32));
        }
    }
}

TEST(UniformIndex, IsUniformWhereABiasedDrawWouldBePlainToSee)
{
    // With n = 3 * 2^30, a remainder gives the lowest 2^30 indices half of all
    // draws and a plain scaling gives the multiples of 3 half of them; an
    // unbiased draw gives each a third.
    constexpr std::uint32_t n = 0xC0000000u;
    constexpr int draws = 30000;
    int low = 0;
    int multiplesOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t index = utils::uniformIndex(n, [] { return QRandomGenerator::global()->generate(); });
        ASSERT_LT(index, n);
        low += index < 0x40000000u;
        multiplesOfThree += index % 3 == 0;
    }
    EXPECT_NEAR(double(low) / draws, 1.0 / 3, 0.05);
    EXPECT_NEAR(double(multiplesOfThree) / draws, 1.0 / 3, 0.05);
}

struct replacementCase {
    std::string given;
    std::string becomes;
};

void PrintTo(const replacementCase& c, std::ostream* os)
{
    *os << testing_support::printable(c.given);
}

class OverwriteLaunchId : public ::testing::TestWithParam<replacementCase> {};

TEST_P(OverwriteLaunchId, LogsTheOldAndTheNewIdThenReplacesIt)
{
    const auto records = testing_support::captureGlobalLogger();
    const std::string previous = utils::launchId;

    utils::overwriteLaunchId(GetParam().given);

    EXPECT_EQ(utils::launchId, GetParam().becomes);
    ASSERT_EQ(records->size(), 1u);
    const auto& r = records->front();
    EXPECT_EQ(r.level, flog::level::debug);
    EXPECT_EQ(r.message, "overwriting launch id");
    ASSERT_EQ(r.fields.size(), 3u);
    EXPECT_EQ(r.fields[0].key, "func");
    EXPECT_EQ(r.fields[0].value, "utils::overwriteLaunchId");
    EXPECT_EQ(r.fields[1].key, "prev");
    EXPECT_EQ(r.fields[1].value, previous);
    EXPECT_EQ(r.fields[2].key, "next");
    EXPECT_EQ(r.fields[2].value, GetParam().becomes);
}

// Each byte outside A-Z, a-z, 0-9, ".", "_" and "-" becomes one "_": what a
// code page could map onto a separator or a quote, what a batch file reads as
// a command, blanks, other scripts' letters and control bytes alike.
INSTANTIATE_TEST_SUITE_P(
    Ids, OverwriteLaunchId,
    ::testing::Values(replacementCase{"abcXYZ0189", "abcXYZ0189"}, replacementCase{"", ""},
                      replacementCase{"run-1_a.b", "run-1_a.b"}, replacementCase{"..", ".."},
                      replacementCase{"../../outside", ".._.._outside"}, replacementCase{"..\\..\\x", ".._.._x"},
                      replacementCase{"..\xef\xbc\xbc..\xef\xbc\xbc" "evil", "..___..___evil"},
                      replacementCase{"a\xef\xbc\x8f" "b\xef\xbc\x82" "c", "a___b___c"},
                      replacementCase{"\xc2\xa5" "x", "__x"}, replacementCase{"a&b^c%1!d!$e;f", "a_b_c_1_d__e_f"},
                      replacementCase{"two words", "two_words"}, replacementCase{"\xc3\xa9t\xc3\xa9", "__t__"},
                      replacementCase{"C:evil", "C_evil"}, replacementCase{"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
                      replacementCase{std::string("a\0b\n\x7f", 5), "a_b__"},
                      replacementCase{std::string(300, 'x') + "/", std::string(300, 'x') + "_"}));

} // namespace
