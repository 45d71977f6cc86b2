/*
 * Turns a failed open into "path: reason". The four known kinds map to fixed messages. An unknown
 * kind shows the system's code, or a general message when that code is 0.
 */
#include "fileio/open_failure_detail.h"

#include <string>

#include "platform/messages.h"

namespace kirimine {
namespace {

Bytes reasonText(const OpenFailureReason& reason) {
  switch (reason.kind) {
    case OpenFailure::kNotFound: return msg::kOpenFailureNotFound;
    case OpenFailure::kDenied: return msg::kOpenFailureDenied;
    case OpenFailure::kInUse: return msg::kOpenFailureInUse;
    case OpenFailure::kFolder: return msg::kOpenFailureFolder;
    case OpenFailure::kUnknown: break;
  }
  if (reason.systemCode == 0) return msg::kOpenFailureUnknown;
  return Bytes(msg::kOpenFailureSystem) + std::to_string(reason.systemCode);
}

}  // namespace

Bytes openFailureDetail(const Bytes& path, const OpenFailureReason& reason) {
  return path + ": " + reasonText(reason);
}

}  // namespace kirimine
