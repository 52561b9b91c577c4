/*
 * Clears a failed stream's flags, then ends its half-written line.
 */
#include "flog/failed_write.h"

namespace flog {

void resume_after_failed_write(std::ostream& os)
{
    if (os.good())
        return;
    os.clear();
    os.put('\n');
}

} // namespace flog
