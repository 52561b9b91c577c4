#pragma once

// Test-only: lets a test decide what the console calls of the POSIX stand-in
// answer, and see which of them were made, in order. Without an installed
// script the calls keep their real meaning.

#include "platform/win32.h"

#include <string>
#include <vector>

namespace platform::console_script {

struct script {
    bool hasConsole = false;
    bool attachSucceeds = true;
    bool allocSucceeds = true;
    // GetFileType's answer for standard input, output and error (descriptors 0, 1, 2).
    DWORD fileTypes[3] = {FILE_TYPE_CHAR, FILE_TYPE_CHAR, FILE_TYPE_CHAR};
    // Whether reopening standard input, output and error fails; a scripted
    // reopening that succeeds leaves the stream as it is.
    bool reopenFails[3] = {false, false, false};
};

void install(const script& answers);

// Each call as its name and its arguments separated by blanks, e.g.
// "AttachConsole -1", "GetStdHandle -11", "GetFileType 1", "reopenOnConsole CONOUT$ w 1"
// (handles and streams given as their descriptors).
const std::vector<std::string>& calls();

} // namespace platform::console_script
