#include "utils/launch_id.h"

#include "flog.h"
#include "utils/uniform_index.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace utils {
namespace {

// The id becomes part of a file name. These are the characters no Windows file
// name may hold: separators, drive and stream marks, wildcards, control bytes.
// Without them ".." is only dots inside a name, never a step up.
bool isReservedInFileName(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr;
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
    std::replace_if(id.begin(), id.end(), isReservedInFileName, '_');
    FLOG_DEBUG("utils::overwriteLaunchId") << "overwriting launch id" << flog::field("prev", launchId)
                                           << flog::field("next", id);
    launchId = std::move(id);
}

} // namespace utils
