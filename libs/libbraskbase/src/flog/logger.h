#pragma once

#include "flog/output_hook.h"

#include <memory>
#include <vector>

namespace flog {

// An output hook that owns other hooks and hands every record it accepts to
// all of them, first added first.
//
// Thread-safety: add_hook, set_level and set_colored are for start-up only,
// before a second thread logs: they change the hook list and thresholds
// without a lock. write, and so every log statement, may then run from any
// thread; the hooks serialise their own output. Hooks live until process exit.
class logger : public output_hook {
public:
    logger() = default;
    ~logger() override;

    int set_level(int new_level) override;
    void set_colored(bool new_colored) override;
    void write(const record& r) override;

    void add_hook(std::unique_ptr<output_hook> hook);

private:
    friend union lasting_logger;

    void release_hooks();

    std::vector<std::unique_ptr<output_hook>> hooks;
};

// The process-wide logger every log statement writes to. It stays usable
// until the process ends; at exit it lets its hooks go, and records made
// after that reach none.
extern logger& global_logger;

} // namespace flog
