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
  // In-place conversions for packing and unpacking program files. Packing
  // gives 0, or 1 after a message when the file cannot be read, is packed
  // already, or its text is too long for the stored form.
  void decodeFile(const Bytes& path);
  int encodeFile(const Bytes& path);

 private:
  // Opens the file and reads it whole into the buffer; false (file closed)
  // when it cannot be opened or read, or does not fit the buffer.
  // A file larger than the buffer shows tooLarge and its path.
  bool readWholeIntoBuffer(const Bytes& path, int minimumSize, const char* tooLarge);
  bool bufferHoldsStoredForm() const;

  Bytes gateFileName_;
  int length_ = 0;
  int gateSwitch_ = 0;
  std::array<std::uint8_t, kGateBufferSize + kGateTrailerSize> buffer_{};
};

}  // namespace kirimine
