#pragma once

#include "flog/output_hook.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace flog {

// Appends lines, never coloured, to a log file. Every opening is marked in the
// file by a banner; a file that cannot be opened throws flog::exception.
// write may run from any thread: each line is written whole under the hook's
// lock. The file stays open until the hook is destroyed.
class file_hook : public output_hook {
public:
    explicit file_hook(const std::string& filename);
    ~file_hook() override;

    void write(const record& r) override;

private:
    std::unique_ptr<std::streambuf> file;
    std::ostream stream;
};

} // namespace flog
