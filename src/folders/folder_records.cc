// The value records of the control file, the outcome test bodchk and the
// listing "bodout.txt".
#include <cstdio>
#include <string>

#include "folders/qbod1b.h"
#include "platform/messages.h"
#include "scan/text_output.h"

namespace kirimine {

// A flag number k runs from 0 to 29; any other is refused through odRefuse, which shows the
// message and sets kOdRefused.
bool QBOd1b::odFlagOk(const char* command, int k) {
  return (k >= 0 && k < kConfirmationFlagCount) || odRefuse(msg::kConfirmationFlagRefused, command, k);
}

bool QBOd1b::odRegisterOk(const char* command, int r) {
  return charRegisters.valid(r) || odRefuse(msg::kCharRegisterRefused, command, r);
}

// A one-byte record takes two bytes at a: 1 to mark it stored, then the value. The flag k is set
// only when odChange returns 0, which includes a change that alters nothing.
void QBOd1b::odput1(int a, std::uint8_t byte, int k) {
  odStatus_ = kOdOk;
  if (!odFlagOk("odput1", k) || !odRecordFits("odput1", a, 2)) return;
  if (odChange({{a, {'\x01', static_cast<char>(byte)}}}) == 0) odFlags_[k] = 1;
}

void QBOd1b::odput2(int a, std::uint8_t byte1, std::uint8_t byte2, int k) {
  odStatus_ = kOdOk;
  if (!odFlagOk("odput2", k) || !odRecordFits("odput2", a, 3)) return;
  if (odChange({{a, {'\x01', static_cast<char>(byte1), static_cast<char>(byte2)}}}) == 0) odFlags_[k] = 1;
}

void QBOd1b::odget1(int a, int r, int k) {
  odStatus_ = kOdOk;
  if (!odFlagOk("odget1", k) || !odRegisterOk("odget1", r) || !odRecordFits("odget1", a, 2)) return;
  if (odRead(kControlFileSize) != 0) return;
  // A record whose marker byte is not 1 was never stored, so the register and the flag stay
  // untouched.
  if (odImage_[a] != 1) {
    odStatus_ = kOdRecordNotStored;
    return;
  }
  charRegisters[r] = odImage_[a + 1];
  odFlags_[k] = 1;
}

void QBOd1b::odget2(int a, int r1, int r2, int k) {
  odStatus_ = kOdOk;
  if (!odFlagOk("odget2", k) || !odRegisterOk("odget2", r1) || !odRegisterOk("odget2", r2) ||
      !odRecordFits("odget2", a, 3))
    return;
  if (odRead(kControlFileSize) != 0) return;
  if (odImage_[a] != 1) {
    odStatus_ = kOdRecordNotStored;
    return;
  }
  charRegisters[r1] = odImage_[a + 1];
  charRegisters[r2] = odImage_[a + 2];
  odFlags_[k] = 1;
}

// Tests the outcome of the folder operations before it; changes nothing.
int QBOd1b::bodchk(int type, int k) {
  switch (type) {
    // Every failure status is above 0, so any operation that did not succeed, a cancelled dialog
    // included, gives 1.
    case 0: return odStatus_ > 0 ? 1 : 0;
    case 1: return odDefaultKnown_ == 0 ? 1 : 0;
    case 2: return odEntryValid_ == 0 ? 1 : 0;
    case 3: return odStatus_ == kOdEntryNotStored ? 1 : 0;
    case 4:
      // Unlike the other range checks, this one leaves odStatus_ as it was.
      if (k < 0 || k >= kConfirmationFlagCount) {
        show(Bytes(msg::kConfirmationFlagRefused) + "bodchk " + std::to_string(k));
        return 0;
      }
      return odFlags_[k] == 0 ? 1 : 0;
    default: return 0;
  }
}

// The listing uses the loading operations, so it leaves the current path and
// number at the last stored entry among 1 to 5.
void QBOd1b::bodout() {
  odStatus_ = kOdOk;
  // Only the first 2848 bytes are read here; each load below reads the whole file again.
  if (odRead(kControlListingSize) != 0) return;
  Bytes control = "CTRL:";
  for (int i = 0; i < 16; ++i) {
    char hex[4];
    // Two hex digits and a space fill three of the four bytes. The 16 bytes hold the default
    // folder mark at 0, the entry marks at 1 to 5 and the current number at 15.
    std::snprintf(hex, sizeof hex, "%02X ", odImage_[i]);
    control += hex;
  }
  Bytes listing;
  appendTextLine(listing, files(), control);
  odLoadCurrentEntry();
  appendTextLine(listing, files(), "DEFT:" + odCurrentPath_);
  odLoadDefaultFolder();
  appendTextLine(listing, files(), "FOLD:" + odDefaultFolder_);
  for (int n = 1; n <= kPathEntryCount; ++n) {
    // An entry that is not stored leaves odCurrentPath_ unchanged, so its line repeats the path
    // before it. A stored entry also writes n as the current number.
    odget(n);
    appendTextLine(listing, files(), std::to_string(n) + "   :" + odCurrentPath_);
  }
  if (!files().writeWholeFile("bodout.txt", listing)) show(Bytes(msg::kListingNotWritten) + "bodout.txt");
}

}  // namespace kirimine
