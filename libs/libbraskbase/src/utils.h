#pragma once

// The one header callers include for the base library's utilities.

#include "utils_args.h"
#include "utils_build.h"
#include "utils_launch_id.h"
#include "utils_log_files.h"
#include "utils_log_paths.h"
#include "utils_masking.h"
#include "utils_win32.h"
