#include "flog_logger.h"

namespace flog {

logger::~logger()
{
    for (auto& hook : hooks)
        hook.reset();
    // Leave no storage behind, so a record that arrives during static
    // destruction finds an empty list.
    hooks.clear();
    hooks.shrink_to_fit();
}

int logger::set_level(int new_level)
{
    const int previous = output_hook::set_level(new_level);
    for (auto& hook : hooks)
        hook->set_level(new_level);
    return previous;
}

void logger::set_colored(bool new_colored)
{
    output_hook::set_colored(new_colored);
    for (auto& hook : hooks)
        hook->set_colored(new_colored);
}

void logger::write(const record& r)
{
    if (!accepts(r))
        return;
    for (auto& hook : hooks)
        hook->write(r);
}

void logger::add_hook(std::unique_ptr<output_hook> hook)
{
    hook->set_colored(colored);
    hook->set_level(level);
    hooks.push_back(std::move(hook));
}

} // namespace flog
