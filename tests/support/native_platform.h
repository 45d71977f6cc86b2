// The platform services of the system the tests are built for, chosen here
// once so that the tests name no system.
#pragma once

#include "platform/platform.h"

#ifdef _WIN32
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_process_service.h"
#else
#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"
#endif

namespace kirimine::testing {

#ifdef _WIN32
using NativeFileSystem = Win32FileSystem;
using NativeProcessService = Win32ProcessService;
#else
using NativeFileSystem = LinuxFileSystem;
using NativeProcessService = LinuxProcessService;
#endif
inline ProcessService* processServiceOf(NativeProcessService& service) { return &service; }

}  // namespace kirimine::testing
