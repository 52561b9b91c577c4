#pragma once

// What the POSIX stand-in needs beyond the Windows calls: there the C runtime
// hands the arguments to main, so the entry point stores them for argc()/argv().

namespace platform {

void setArguments(int argc, char** argv);

} // namespace platform
