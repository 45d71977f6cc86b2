// The platform services of the system the tests are built for, under the
// names the tests use; the build's native_services.h chooses them.
#pragma once

#include "native_services.h"

namespace kirimine::testing {

using kirimine::NativeFileSystem;
using kirimine::NativeProcessService;
inline ProcessService* processServiceOf(NativeProcessService& service) { return &service; }

}  // namespace kirimine::testing
