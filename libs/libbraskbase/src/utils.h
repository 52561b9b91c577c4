#pragma once

// The one header callers include for the base library's utilities.

#include "utils/args.h"
#include "utils/build.h"
#include "utils/launch_id.h"
#include "utils/log_files.h"
#include "utils/log_paths.h"
#include "utils/masking.h"
#include "utils/win32.h"
