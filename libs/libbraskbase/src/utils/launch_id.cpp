#include "utils/launch_id.h"

#include "flog.h"
#include "utils/uniform_index.h"

#include <QRandomGenerator>

#include <algorithm>

namespace utils {
namespace {

// The id becomes part of a file name and of the setup program's command line.
// Windows hands a program without a wide entry point its command line in the
// ANSI code page, mapping look-alikes such as a fullwidth backslash onto the
// real one, and a batch file reads & ^ % ! as commands: only these bytes stay
// themselves everywhere. Without separators ".." is only dots in a name.
bool isUnsafeInLaunchId(char c)
{
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return !letterOrDigit && c != '.' && c != '_' && c != '-';
}

} // namespace

// Defined before launchId: the id is drawn from it during static initialisation.
const std::string launchIdAlphabet = "abcdefghijklmnopqrstuvwxyz012345679";

std::string launchId = randomString(20, launchIdAlphabet);

std::string randomString(std::int32_t length, const std::string& alphabet)
{
    if (length <= 0 || alphabet.empty())
        return {};
    const auto n = std::uint32_t(alphabet.size());
    QRandomGenerator* generator = QRandomGenerator::global();
    std::string result(std::size_t(length), '\0');
    for (char& c : result)
        c = alphabet[uniformIndex(n, [generator] { return generator->generate(); })];
    return result;
}

void overwriteLaunchId(std::string id)
{
    std::replace_if(id.begin(), id.end(), isUnsafeInLaunchId, '_');
    FLOG_DEBUG("utils::overwriteLaunchId") << "overwriting launch id" << flog::field("prev", launchId)
                                           << flog::field("next", id);
    launchId = std::move(id);
}

} // namespace utils
