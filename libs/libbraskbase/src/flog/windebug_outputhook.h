#pragma once

#include "flog/output_hook.h"

// Sends each line to the debugger's output. Everything it uses belongs to the
// call, so it takes no lock and write may run from any thread.
class windebug_outputhook : public flog::output_hook {
public:
    void write(const flog::record& r) override;
};
