// The window's side of the Shift-JIS edge: the program's byte texts become
// QStrings on the screen and typed QStrings become byte texts again.
#pragma once

#include <QString>

#include "platform/cp932.h"

namespace kirimine {

inline QString fromSjis(const Bytes& text) { return QString::fromStdString(cp932ToUtf8(text)); }

// Characters that Shift-JIS cannot hold become "?"; *ok tells whether all converted.
inline Bytes toSjis(const QString& text, bool* ok = nullptr) { return utf8ToCp932(text.toStdString(), ok); }

}  // namespace kirimine
