#pragma once

// The one header callers include for logging.

#include "flog/exception.h"
#include "flog/field.h"
#include "flog/file_hook.h"
#include "flog/format.h"
#include "flog/level.h"
#include "flog/logger.h"
#include "flog/output_hook.h"
#include "flog/qt.h"
#include "flog/record.h"
#include "flog/stdout_hook.h"
#include "flog/windebug_outputhook.h"

// A log statement on the process-wide logger, named after the function it is in:
//   FLOG_DEBUG("main") << "exited updater app loop" << flog::field("exit code", r);
#define FLOG_DEBUG(func) ::flog::global_logger.debug(__FILE__, __LINE__, func)
#define FLOG_INFO(func) ::flog::global_logger.info(__FILE__, __LINE__, func)
#define FLOG_WARNING(func) ::flog::global_logger.warning(__FILE__, __LINE__, func)
#define FLOG_ERROR(func) ::flog::global_logger.error(__FILE__, __LINE__, func)
#define FLOG_LOG(lvl, func) ::flog::global_logger.log(lvl, __FILE__, __LINE__, func)
