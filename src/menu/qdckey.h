// The data-file gate: program files are kept with every byte shifted by a
// fixed amount and a six-byte trailer (two blanks and a 32-bit checksum of the
// shifted bytes, least significant byte first). A file edited by hand fails
// the check and is not run.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "records/qbtxrd2cp.h"
#include "menu/qbtio.h"

namespace kirimine {

inline constexpr int kGateBufferSize = 2000;
inline constexpr int kGateTrailerSize = 6;
inline constexpr std::uint8_t kGateShift = 0x37;

// The gate's checksum: MSB first, polynomial 0x06E35CD5, start 0xFFFFFFFF,
// no reflection, no final exclusive-or.
std::uint32_t gateChecksum(std::span<const std::uint8_t> bytes);

// The bytes are a stored program: the last four are the checksum of the
// bytes before the six-byte trailer.
bool isStoredForm(std::span<const std::uint8_t> bytes);

// Turns the text of a program file into the text to keep (a UTF-8 source
// into Shift-JIS, a plain text into UTF-8); gives an empty text when it did,
// else the message that says why the file is left as it was.
using TextConversion = Bytes (*)(const Bytes& path, Bytes& text);

class QDckey : public virtual QBTio, public virtual QBTxrd2cp {
 public:
  void switchOn() { gateSwitch_ = 1; }
  void switchOff() { gateSwitch_ = 0; }
  int isOn() const { return gateSwitch_; }

  // 0 when the stored file is acceptable, 1 when it is not.
  int checkFile(const Bytes& path);
  // The plain text of a stored file, decoded in memory; the file on disk is
  // never rewritten by a load. False (after a message) when it cannot be read.
  bool decodeToText(const Bytes& path, Bytes& plain);
  // Packing and unpacking program files, each in one step: the new form is
  // made in memory and replaces the file whole, so that a stop leaves the
  // plain or the stored file, never part of each. Both give 0, or 1 after a
  // message when the file cannot be read or written; packing also refuses a
  // file that is packed already or whose text is too long for the stored
  // form. The conversion (when given) turns
  // the text to pack, or the unpacked text, into what is kept.
  int decodeFile(const Bytes& path, TextConversion convert = nullptr);
  int encodeFile(const Bytes& path, TextConversion convert = nullptr);

 private:
  // Reads the file whole into the buffer; false after a message when it
  // cannot be read or does not fit the buffer (a file larger than the buffer
  // shows tooLarge and its path). The gate only reads, so a program runs
  // from a folder that cannot be written; packing and unpacking read through
  // the block file, whose open settles a change of the file cut short.
  bool readForGate(const Bytes& path);
  bool readForChange(const Bytes& path, int minimumSize, const char* tooLarge);
  // The whole file when it has at most `limit` bytes; a larger one gives
  // limit + 1 bytes unread, for the caller's "too large".
  bool readWhole(const Bytes& path, int limit, Bytes& content);
  bool takeIntoBuffer(const Bytes& path, const Bytes& content, int minimumSize, const char* tooLarge);
  bool bufferHoldsStoredForm() const;
  Bytes bufferText() const { return Bytes(buffer_.begin(), buffer_.begin() + length_); }
  // Replaces the file with the content.
  int replaceWith(const Bytes& path, const Bytes& content);

  Bytes gateFileName_;
  int length_ = 0;
  int gateSwitch_ = 0;
  std::array<std::uint8_t, kGateBufferSize + kGateTrailerSize> buffer_{};
};

}  // namespace kirimine
