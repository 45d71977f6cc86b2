// The services of the system the command line is built for, chosen here
// once so that the session names no system.
#pragma once

#include <memory>

#include "platform/platform.h"

#ifdef _WIN32
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_process_service.h"
#else
#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"
#endif

namespace kirimine {

#ifdef _WIN32
using NativeFileSystem = Win32FileSystem;
inline std::unique_ptr<ProcessService> makeNativeProcessService() { return std::make_unique<Win32ProcessService>(); }
#else
using NativeFileSystem = LinuxFileSystem;
inline std::unique_ptr<ProcessService> makeNativeProcessService() { return std::make_unique<LinuxProcessService>(); }
#endif

}  // namespace kirimine
