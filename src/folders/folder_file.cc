// The control file: every read and write goes through the folder memory's own
// block file, at fixed offsets, to or from the image.
#include <algorithm>
#include <string>

#include "fileio/replace_whole.h"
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

// The control file is read through the block file, so that a change of it
// cut short by an earlier version is settled before the new one.
bool QBOd1b::odReadWhole(Bytes& image) {
  QBFio& file = odFile();
  if (file.openWithStatus() != 0) return false;
  const std::int64_t length = file.fileLength();
  image.assign(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)), '\0');
  const bool read = length >= 0 && (length == 0 || file.read(image.data(), static_cast<int>(length)) == 0);
  file.close();
  return read;
}

// A command that stores in several places of the control file (a flag, a
// path and the current number) changes it in one step: written whole beside
// it and renamed, so that a stop leaves the file as it was or with all of the
// change, never an entry marked stored without its path. A change that
// leaves every byte as it is writes nothing, so that no copy is kept of it.
int QBOd1b::odChange(std::initializer_list<OdPiece> pieces) {
  Bytes image;
  if (!odReadWhole(image)) {
    odStatus_ = kOdOpenForWrite;
    return 1;
  }
  Bytes changed = image;
  for (const OdPiece& piece : pieces) {
    const std::size_t at = static_cast<std::size_t>(piece.offset);
    if (changed.size() < at + piece.bytes.size()) changed.resize(at + piece.bytes.size(), '\0');
    changed.replace(at, piece.bytes.size(), piece.bytes);
  }
  if (changed == image || replaceWhole(files(), odControlFileName_, changed)) return 0;
  if (!files().changeRefused()) show(msg::kWriteError);
  odStatus_ = kOdWriteFailed;
  return 1;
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
