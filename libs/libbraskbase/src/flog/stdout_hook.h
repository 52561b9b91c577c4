#pragma once

#include "flog/output_hook.h"

namespace flog {

// Writes lines to standard output, and those of error and critical records to
// standard error unless all_to_stdout is set. write may run from any thread:
// each line is written whole under the hook's lock.
class stdout_hook : public output_hook {
public:
    explicit stdout_hook(bool all_to_stdout = false);

    void write(const record& r) override;

    bool all_to_stdout;
};

class logger;

// Adds a standard-output hook that sends error and critical lines to standard error.
void add_stdout_hook(logger& target);

} // namespace flog
