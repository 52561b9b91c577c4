#include "utils_launch_id.h"

#include "flog.h"
#include "utils_uniform_index.h"

#include <QRandomGenerator>

#include <algorithm>

namespace utils {
namespace {

// The id becomes part of a file name: anything but letters, digits, "-", "_"
// and "." could name another directory, a device or a stream on some system.
bool isSafeInFileName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.';
}

} // namespace

// Defined before launchId: the id is drawn from it during static initialisation.
const std::string launchIdAlphabet = "abcdefghijklmnopqrstuvwxyz012345679";

std::string launchId = randomString(20, launchIdAlphabet);

std::string randomString(std::int32_t length, const std::string& alphabet)
{
    const auto n = std::uint32_t(alphabet.size());
    QRandomGenerator* generator = QRandomGenerator::global();
    std::string result(std::size_t(length), '\0');
    for (char& c : result)
        c = alphabet[uniformIndex(n, [generator] { return generator->generate(); })];
    return result;
}

void overwriteLaunchId(std::string id)
{
    std::replace_if(id.begin(), id.end(), [](char c) { return !isSafeInFileName(c); }, '_');
    FLOG_DEBUG("utils::overwriteLaunchId") << "overwriting launch id" << flog::field("prev", launchId)
                                           << flog::field("next", id);
    launchId = std::move(id);
}

} // namespace utils
