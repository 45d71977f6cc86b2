// The services of this system under the names the front ends and the tests
// use. The build puts this folder on the include path of the system it builds
// for, so that "native_services.h" names one system's services and the code
// that includes it names none.
#pragma once

#include <memory>

#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"

namespace kirimine {

using NativeFileSystem = LinuxFileSystem;
using NativeProcessService = LinuxProcessService;

inline std::unique_ptr<ProcessService> makeNativeProcessService() { return std::make_unique<NativeProcessService>(); }

}  // namespace kirimine
