#include "flog/logger.h"

namespace flog {

// Log statements and Qt messages can come from the destructors of static
// objects that end after this one, so the logger itself is never destroyed:
// at exit only its hooks go, and it stays a valid logger without hooks.
union lasting_logger {
    lasting_logger() : object() {}
    ~lasting_logger() { object.release_hooks(); }

    logger object;
};

namespace {

lasting_logger processLogger;

} // namespace

logger& global_logger = processLogger.object;

} // namespace flog
