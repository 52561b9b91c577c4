#pragma once

#include <ostream>

namespace flog {

// A write that failed (disk full, a reader gone) leaves its stream failed, and
// a failed stream takes no further output. This lets the stream take output
// again and ends the line that the failed write may have left half-written,
// so that the next line starts on a line of its own.
void resume_after_failed_write(std::ostream& os);

} // namespace flog
