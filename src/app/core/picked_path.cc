/*
 * Refuses a picked path that lost a character to Shift-JIS, showing the message with it; otherwise
 * takes it as the choice.
 */
#include "app/core/picked_path.h"

#include "platform/messages.h"

namespace kirimine {

bool takePickedPath(const Bytes& path, bool convertible, MessageSink& messages, Bytes& chosen) {
  if (!convertible) {
    messages.show(Bytes(msg::kFileNameNotShiftJis) + path);
    return false;
  }
  chosen = path;
  return true;
}

}  // namespace kirimine
