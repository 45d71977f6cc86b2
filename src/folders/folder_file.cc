// The control file: every read and write goes through the folder memory's own
// block file, at fixed offsets, to or from the image.
#include <string>

#include "folders/qbod1b.h"
#include "platform/messages.h"

namespace kirimine {

// The block file is bound to the same services as the application object the
// first time it is needed.
QBFio& QBOd1b::odFile() {
  if (!odPlatform_) {
    odPlatform_ = std::make_unique<Platform>(
        Platform{messages(), files(), view(), inputMethod(), nullptr, nullptr, processes()});
    odFile_.bindPlatform(*odPlatform_);
  }
  odFile_.setFileName(odControlFileName_);
  return odFile_;
}

bool QBOd1b::odRefuse(const char* message, const char* command, std::int64_t value) {
  show(Bytes(message) + command + " " + std::to_string(value));
  odStatus_ = kOdRefused;
  return false;
}

// Nothing is written or read outside the control file's 2864 bytes.
bool QBOd1b::odRecordFits(const char* command, int offset, int n) {
  if (offset >= 0 && offset <= kControlFileSize - n) return true;
  return odRefuse(msg::kControlOffsetRefused, command, offset);
}

int QBOd1b::odWrite(int offset, int n) {
  QBFio& file = odFile();
  if (file.openWithStatus() != 0) {
    odStatus_ = kOdOpenForWrite;
    return 1;
  }
  file.seekTo(offset);
  int failed = file.write(odImage_.data(), n);
  if (file.close() != 0) failed = 1;
  if (failed != 0) odStatus_ = kOdWriteFailed;
  return failed;
}

int QBOd1b::odRead(int n) {
  QBFio& file = odFile();
  if (file.openWithStatus() != 0) {
    odStatus_ = kOdOpenForRead;
    return 1;
  }
  int failed = file.read(odImage_.data(), n);
  file.close();
  if (failed != 0) odStatus_ = kOdReadFailed;
  return failed;
}

// The read of start-up: a missing or short control file leaves its status and
// shows nothing, since a game folder need not use the folder commands.
bool QBOd1b::odQuietRead(int n) {
  if (!files().exists(odControlFileName_)) {
    odStatus_ = kOdOpenForRead;
    return false;
  }
  QBFio& file = odFile();
  if (file.openWithStatus() != 0) {
    odStatus_ = kOdOpenForRead;
    return false;
  }
  bool whole = file.fileLength() >= n && file.read(odImage_.data(), n) == 0;
  file.close();
  if (!whole) odStatus_ = kOdReadFailed;
  return whole;
}

}  // namespace kirimine
