#pragma once

// The one header callers include for logging.

#include "flog_exception.h"
#include "flog_field.h"
#include "flog_file_hook.h"
#include "flog_format.h"
#include "flog_level.h"
#include "flog_logger.h"
#include "flog_output_hook.h"
#include "flog_qt.h"
#include "flog_record.h"
#include "flog_stdout_hook.h"
#include "windebug_outputhook.h"

// A log statement on the process-wide logger, named after the function it is in:
//   FLOG_DEBUG("main") << "exited updater app loop" << flog::field("exit code", r);
#define FLOG_DEBUG(func) ::flog::global_logger.debug(__FILE__, __LINE__, func)
#define FLOG_INFO(func) ::flog::global_logger.info(__FILE__, __LINE__, func)
#define FLOG_WARNING(func) ::flog::global_logger.warning(__FILE__, __LINE__, func)
#define FLOG_ERROR(func) ::flog::global_logger.error(__FILE__, __LINE__, func)
#define FLOG_LOG(lvl, func) ::flog::global_logger.log(lvl, __FILE__, __LINE__, func)
