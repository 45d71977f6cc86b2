// Building and editing the condition chain.
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// How far autoPosition moves after an entry: 1 for a plain entry or a kind 0 mask, 4 for a kind 1
// bit field, and the kind itself for kinds 2 to 4 (kind 2 moves 2).
std::int32_t autoAdvance(const OperandForm& form) {
  if (!form.hasDescriptor) return 1;
  if (form.kind >= 2) return form.kind;
  return form.kind == 1 ? 4 : 1;
}

void fillDescriptor(OperandDescriptor& d, const OperandForm& form) {
  d.kind = form.kind;
  d.parameter1 = form.parameter1;
  d.parameter2 = form.parameter2;
  // The value is stored little-endian, so 0x11223344 becomes bytes 44 33 22 11; fetchOperands
  // reassembles it in the same order.
  for (int i = 0; i < 4; ++i) d.value[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(form.value >> (8 * i));
}

}  // namespace

// The chain has room for entry N, and for a descriptor when one is needed.
// A cursor of 0 is left by a finished walk: the chain must be reset first.
bool QBFio1::roomForEntry(bool needsDescriptor) {
  if (chainCursor < 1) {
    show(msg::kChainNotReset);
    return false;
  }
  // The last index, kChainEntryCount - 1, is the last usable entry, which is the number the
  // message reports.
  if (chainCursor >= kChainEntryCount) {
    show(Bytes(msg::kChainFull) + std::to_string(kChainEntryCount - 1));
    return false;
  }
  return !needsDescriptor || roomForDescriptor();
}

bool QBFio1::roomForDescriptor() {
  // Descriptor 0 is never handed out: a descriptor index of 0 marks an entry as a plain byte test
  // in fetchOperands.
  if (nextDescriptor >= 1 && nextDescriptor < kDescriptorCount) return true;
  show(Bytes(msg::kDescriptorsFull) + std::to_string(kDescriptorCount - 1));
  return false;
}

// The last test entry before N (any entry with a test's code); entry 0 when
// there is none, whose links are never walked.
std::int32_t QBFio1::lastTestBefore(std::int32_t n, bool matchPosition, std::int32_t position) const {
  // Codes below kFirstActionCode are tests; the search stops at entry 1, so entry 0 is returned
  // only as the no-match case.
  for (std::int32_t i = n - 1; i >= 1; --i)
    if (chain[i].code < kFirstActionCode && (!matchPosition || chain[i].position == position)) return i;
  return 0;
}

// Links an existing entry to index chainCursor before the new entry is written there. And chains
// the previous entry's true link, so consecutive tests must all pass; the False cases point a
// test's false link here and record that test in lastLinkEntry and lastLinkPosition for
// appendEntry.
bool QBFio1::linkNewEntry(Link link, std::int32_t linkArg) {
  std::int32_t n = chainCursor;
  switch (link) {
    case Link::And: chain[n - 1].trueLink = n; break;
    case Link::TrueFrom:
      if (!indexInside(linkArg, kChainEntryCount, "chain entry")) return false;
      chain[linkArg].trueLink = n;
      break;
    case Link::FalseLast:
      lastLinkEntry = lastTestBefore(n, false, 0);
      lastLinkPosition = chain[lastLinkEntry].position;
      chain[lastLinkEntry].falseLink = n;
      break;
    case Link::FalseSame:
      lastLinkEntry = lastTestBefore(n, true, linkArg);
      lastLinkPosition = chain[lastLinkEntry].position;
      chain[lastLinkEntry].falseLink = n;
      break;
    case Link::FalseFrom:
      if (!indexInside(linkArg, kChainEntryCount, "chain entry")) return false;
      chain[linkArg].falseLink = n;
      break;
    case Link::None: break;
  }
  return true;
}

bool QBFio1::appendEntry(Link link, std::int32_t linkArg, std::uint8_t code, std::int32_t position,
                         std::uint8_t value, const OperandForm& form) {
  // Widths above 4 are refused except for scm, whose kind holds a byte count rather than a width.
  if (form.hasDescriptor && form.kind > 4 && code != chainCode("scm")) {
    show(Bytes(msg::kWidthRefused) + std::to_string(form.kind));
    return false;
  }
  // Room is checked before linking, and the || stops at the first failure, so a full chain gets no
  // link to an entry that is never written.
  if (!roomForEntry(form.hasDescriptor) || !linkNewEntry(link, linkArg)) return false;
  std::int32_t n = chainCursor;
  // With usePositionOfLink set, a FalseLast entry tests the same position as the test whose false
  // link leads to it.
  if (link == Link::FalseLast && usePositionOfLink) position = lastLinkPosition;
  // The three trailing fields start at 0; the descriptor index is set below only when the form
  // carries one.
  chain[n] = ChainEntry{code, position, value, 0, 0, 0};
  if (form.hasDescriptor) {
    fillDescriptor(descriptors[nextDescriptor], form);
    chain[n].descriptor = static_cast<std::uint8_t>(nextDescriptor++);
  }
  chainCursor = n + 1;
  // A kind 2 entry at 0x10 leaves autoPosition at 0x12 for the next automatic entry.
  autoPosition = position + autoAdvance(form);
  return true;
}

bool QBFio1::tr(std::uint8_t code, std::int32_t position, std::uint8_t value) {
  // A plain entry whose code and value are used as given, joined to the previous entry by its true
  // link.
  return appendEntry(Link::And, 0, code, position, value, OperandForm{});
}

bool QBFio1::setLink(std::int32_t entry, std::int32_t target, bool trueLink) {
  if (!indexInside(entry, kChainEntryCount, "chain entry") || !indexInside(target, kChainEntryCount, "chain link"))
    return false;
  (trueLink ? chain[entry].trueLink : chain[entry].falseLink) = target;
  return true;
}

// Appends a copy of the source entry and points the chosen link of the given entry at the copy;
// the copy keeps the source's links and descriptor index, so both entries share one descriptor.
bool QBFio1::copyEntry(std::int32_t entry, std::int32_t source, bool trueLink) {
  if (!indexInside(entry, kChainEntryCount, "chain entry") || !indexInside(source, kChainEntryCount, "chain entry") ||
      !roomForEntry(false))
    return false;
  std::int32_t n = chainCursor;
  (trueLink ? chain[entry].trueLink : chain[entry].falseLink) = n;
  chain[n] = chain[source];
  chainCursor = n + 1;
  return true;
}

// Each value becomes a plain entry at autoPosition, which appendEntry advances by 1, so values 1,
// 2, 3 from 0x20 land at 0x20, 0x21 and 0x22; the position argument is used only when setPosition
// is true.
bool QBFio1::autoEntries(std::uint8_t code, std::int32_t position, const std::uint8_t* values, int count,
                         bool setPosition) {
  if (setPosition) autoPosition = position;
  for (int i = 0; i < count; ++i)
    if (!appendEntry(Link::And, 0, code, autoPosition, values[i], OperandForm{})) return false;
  return true;
}

bool QBFio1::repeatedUl(const std::uint8_t* values, int valueCount, int count, std::int32_t position,
                        bool setPosition) {
  if (setPosition) autoPosition = position;
  for (int c = 0; c < count; ++c)
    if (!autoEntries(51, 0, values, valueCount, false)) return false;
  return true;
}

bool QBFio1::rewriteEntry(std::int32_t entry, std::uint8_t code, std::int32_t position, std::uint8_t value,
                          const OperandForm& form) {
  if (!indexInside(entry, kChainEntryCount, "chain entry")) return false;
  if (form.hasDescriptor && form.kind > 4) {
    show(Bytes(msg::kWidthRefused) + std::to_string(form.kind));
    return false;
  }
  ChainEntry& e = chain[entry];
  // A descriptor is allocated only for an entry that has none; an existing one is refilled in
  // place.
  if (form.hasDescriptor && e.descriptor == 0) {
    if (!roomForDescriptor()) return false;
    e.descriptor = static_cast<std::uint8_t>(nextDescriptor++);
  }
  e.code = code;
  e.position = position;
  e.value = value;
  if (form.hasDescriptor) fillDescriptor(descriptors[e.descriptor], form);
  else e.descriptor = 0;
  return true;
}

bool QBFio1::rewriteAuto(std::int32_t entry, std::int32_t position, const std::uint8_t* values, int count,
                         bool setStart) {
  // Without setStart, autoEntry and autoEntryPosition carry on from the previous call, one entry
  // and one position per value.
  if (setStart) {
    autoEntry = entry;
    autoEntryPosition = position;
  }
  for (int i = 0; i < count; ++i) {
    if (!rewriteEntry(autoEntry, 51, autoEntryPosition, values[i], OperandForm{})) return false;
    ++autoEntry;
    ++autoEntryPosition;
  }
  return true;
}

// ta, taob, taldb, taadb, tastb: the last byte action (UL to JA) at the
// position changes its code (and its value or descriptor).
bool QBFio1::editLastAction(std::uint8_t code, std::int32_t position, std::uint8_t value, LastActionEdit edit,
                            std::uint16_t operand) {
  // Walks back from the newest entry, so when several actions share the position only the latest
  // is edited.
  for (std::int32_t i = chainCursor - 1; i >= 1; --i) {
    ChainEntry& e = chain[i];
    if (e.code < chainCode("UL") || e.code > chainCode("JA") || e.position != position) continue;
    if (edit == LastActionEdit::NewMask) {
      if (!roomForDescriptor()) return false;
      // The form makes a kind 0 descriptor whose parameter1 is the mask, the one OB and kind 0
      // tests read.
      fillDescriptor(descriptors[nextDescriptor], OperandForm{true, 0, operand, 0, 0});
      e.descriptor = static_cast<std::uint8_t>(nextDescriptor++);
    } else if (edit == LastActionEdit::Width) {
      // For Width the operand goes into the descriptor field itself, which bitFieldAction reads as
      // the bit width rather than as a descriptor index.
      e.descriptor = static_cast<std::uint8_t>(operand);
    }
    if (edit == LastActionEdit::Value || edit == LastActionEdit::Width) e.value = value;
    e.code = code;
    return true;
  }
  // A position with no matching action is not an error: nothing changes and the call still
  // succeeds.
  return true;
}

bool QBFio1::marker(Link link, std::int32_t linkArg, std::uint8_t code, std::uint8_t value) {
  if (!roomForEntry(false) || !linkNewEntry(link, linkArg)) return false;
  std::int32_t n = chainCursor;
  chain[n] = ChainEntry{code, 0, value, 0, 0, 0};
  chainCursor = n + 1;
  switch (code) {
    // writeWindowState records which markers have been added: 1 after cs only, 2 after ce only, 3
    // once both have appeared in either order.
    case chainCode("cs"): writeWindowState = writeWindowState == 0 ? 1 : writeWindowState == 2 ? 3 : writeWindowState; break;
    case chainCode("ce"): writeWindowState = writeWindowState == 0 ? 2 : writeWindowState == 1 ? 3 : writeWindowState; break;
    case chainCode("ins"): insUsed = 1; break;
    case chainCode("del"): delUsed = 1; break;
    case chainCode("rpl"): rplUsed = 1; break;
    default: break;
  }
  return true;
}

bool QBFio1::sideCopyEntry(Link link, std::int32_t linkArg, std::int32_t offset, std::int32_t position,
                           std::int32_t count) {
  // The offset must fit the 16-bit parameter1 and the count the side transfer buffer, since
  // sideCopy reads both back from the descriptor.
  if (count < 0 || count > kSideTransferBytes || offset < 0 || offset > 0xFFFF) {
    show(Bytes(msg::kSideCopyRefused) + std::to_string(offset) + " " + std::to_string(count));
    return false;
  }
  // The count travels in the kind field and the offset in parameter1, which is where sideCopy
  // reads them.
  OperandForm form{true, static_cast<std::uint16_t>(count), static_cast<std::uint16_t>(offset), 0, 0};
  return appendEntry(link, linkArg, chainCode("scm"), position, 0, form);
}

bool QBFio1::ngmes(int slot, int offset, const Bytes& text) {
  if (!indexInside(slot, kSlotCount, "ngmes slot")) return false;
  messageSlots[slot] = MessageSlot{offset, text};
  return true;
}

// The byte at the offset of the side file; 255 when the file cannot be opened.
std::uint8_t QBFio1::ldcm(int offset) {
  // The side file is opened and closed on every call.
  if (openSlot(1, scan.sideFileName) != 0) {
    sideFileError = 1;
    return 255;
  }
  sideFileError = 0;
  seekSlot(1, offset);
  std::uint8_t byte = 0;
  // When the read returns 0 bytes, the byte from the previous successful read is returned.
  if (readSlot(1, &byte, 1) == 0) sideByteCell = byte;
  closeSlot(1);
  return sideByteCell;
}

}  // namespace kirimine
