// The folder commands: the open dialog, the default folder, the five path
// entries and the current path number.
#include <algorithm>
#include <cstddef>

#include "fileio/replace_whole.h"
#include "folders/qbod1b.h"
#include "platform/messages.h"
#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

// The position of the last "\" that separates folders, or npos. The second
// byte of a Shift-JIS character may be 0x5C too ("表"); that one is no
// separator.
std::size_t lastSeparator(const Bytes& path) {
  std::size_t found = Bytes::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\\') found = i;
    else if (isSjisLeadByte(static_cast<unsigned char>(path[i]))) ++i;
  }
  return found;
}

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

Bytes trimmed(const Bytes& text) {
  auto first = std::find_if_not(text.begin(), text.end(), isBlankOrControl);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrControl).base();
  return first < last ? Bytes(first, last) : Bytes();
}

}  // namespace

void QBOd1b::initialiseFolders(const Bytes& controlFileName) {
  odStatus_ = kOdOk;
  odDefaultKnown_ = 0;
  odEntryValid_ = 0;
  odFlags_.fill(0);
  odControlFileName_ = controlFileName;
  odStartFolder_ = files().currentFolder();
  removeLeftoverBeside(files(), odControlFileName_);
  if (!odQuietRead(kControlFileSize)) return;
  odLoadDefaultFolder();
  if (odStatus_ != kOdOk) return;
  odDefaultKnown_ = 1;
  odLoadCurrentEntry();
  if (odStatus_ == kOdOk) odEntryValid_ = 1;
}

// The current folder is set back to the start folder after every dialog,
// chosen or cancelled, since the dialog may have moved it.
bool QBOd1b::odPick() {
  Bytes chosen;
  bool picked = pickFile(odDialogFolder_, chosen);
  if (!odStartFolder_.empty()) files().setCurrentFolder(odStartFolder_);
  if (!picked) {
    odStatus_ = kOdCancelled;
    return false;
  }
  odCurrentPath_ = chosen;
  return true;
}

Bytes QBOd1b::odAreaText(const Bytes& text, int area) {
  Bytes filled = text.substr(0, static_cast<std::size_t>(area));
  filled.resize(static_cast<std::size_t>(area), '\0');
  return filled;
}

// The text of an area of the image up to its first zero byte, trimmed.
Bytes QBOd1b::odImageText(int offset, int area) const {
  auto begin = odImage_.begin() + offset;
  auto end = std::find(begin, begin + area, std::uint8_t{0});
  return trimmed(Bytes(begin, end));
}

bool QBOd1b::odNumberOk(const char* command, int n, int lowest) {
  return (n >= lowest && n <= kPathEntryCount) || odRefuse(msg::kPathNumberRefused, command, n);
}

void QBOd1b::odLoadDefaultFolder() {
  if (odRead(kControlFileSize) != 0) return;
  if (odImage_[0] != 1) {
    odStatus_ = kOdNoDefaultFolder;
    return;
  }
  odDefaultFolder_ = odImageText(kDefaultFolderOffset, kDefaultFolderArea);
  odDialogFolder_ = odDefaultFolder_;
}

void QBOd1b::odLoadCurrentEntry() {
  if (odRead(kControlFileSize) != 0) return;
  int n = odImage_[kCurrentNumberOffset];
  if (n == 0) odStatus_ = kOdNoCurrentNumber;
  else odget(n);
}

void QBOd1b::oddir() {
  odStatus_ = kOdOk;
  if (!odPick()) return;
  std::size_t cut = lastSeparator(odCurrentPath_);
  if (cut == Bytes::npos) {
    show(msg::kIlligalPathFound);
    odStatus_ = kOdNoSeparator;
    return;
  }
  odFolderPart_ = odCurrentPath_.substr(0, cut + 1);
  odFilePart_ = odCurrentPath_.substr(cut + 1);
  if (odChange({{0, "\x01"}, {kDefaultFolderOffset, odAreaText(odFolderPart_, kDefaultFolderArea)}}) != 0) return;
  odDefaultFolder_ = odFolderPart_;
  odDialogFolder_ = odDefaultFolder_;
  odDefaultKnown_ = 1;
}

void QBOd1b::odput(int n) {
  odStatus_ = kOdOk;
  if (!odNumberOk("odput", n, 1) || !odPick()) return;
  const Bytes entry = odAreaText(odCurrentPath_, kPathEntryArea);
  if (odChange({{n, "\x01"}, {pathEntryOffset(n), entry}, {kCurrentNumberOffset, Bytes(1, static_cast<char>(n))}}) == 0)
    odEntryValid_ = 1;
}

void QBOd1b::odget(int n) {
  odStatus_ = kOdOk;
  if (!odNumberOk("odget", n, 1) || odRead(kControlFileSize) != 0) return;
  if (odImage_[n] != 1) {
    odStatus_ = kOdEntryNotStored;
    return;
  }
  odCurrentPath_ = odImageText(pathEntryOffset(n), kPathEntryArea);
  if (odChange({{kCurrentNumberOffset, Bytes(1, static_cast<char>(n))}}) == 0) odEntryValid_ = 1;
}

void QBOd1b::odset(int n) {
  odStatus_ = kOdOk;
  if (!odNumberOk("odset", n, 0)) return;
  odChange({{kCurrentNumberOffset, Bytes(1, static_cast<char>(n))}});
}

}  // namespace kirimine
