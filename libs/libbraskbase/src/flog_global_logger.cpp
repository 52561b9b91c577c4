#include "flog_logger.h"

namespace flog {

logger global_logger;

} // namespace flog
