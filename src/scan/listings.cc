// Text files that show what a scan found: the hex listing of marked block
// positions (lsout.txt), the whole-list files, the debug text and the free
// output line file.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// The block counter goes back to 0 on reaching this value. It therefore stays below the int32
// maximum and fits the ten-character label column.
constexpr std::int32_t kListingCounterWrap = 2147483000;

// Nine bytes hold eight hex digits and the closing zero.
Bytes hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

Bytes hex2(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

// The header label of a block position: three characters wide up to 999, the
// first digit dropped from 100 on.
Bytes positionLabel(int i) {
  Bytes digits = std::to_string(i);
  if (i >= 100) digits.erase(0, 1);
  return digits + (i < 10 ? "  " : " ");
}

// A whole-list file: one line per value, 8 hex digits each. It has a stream of
// its own so that an open listing or output file is not disturbed.
template <typename Values>
bool writeHexList(FileSystem& files, const Bytes& name, const Values& values, int count) {
  // Opened without append, so each call replaces the file. Success is judged only by close.
  TextOutput list;
  list.open(files, name, false);
  for (int i = 0; i < count; ++i) list.writeLine(hex8(static_cast<std::uint32_t>(values[i])));
  return list.close();
}

int listed(std::int32_t count) { return std::clamp(count, 0, kListCapacity); }

}  // namespace

void QBFio1::lsa() { listingMarks.fill(1); }

// The range is inclusive. When from is greater than to, nothing is marked. With mark false the
// positions are cleared instead.
bool QBFio1::lsr(int from, int to, bool mark) {
  const char* what = mark ? "lsr/lsp position" : "lsrd position";
  if (!indexInside(from, kBlockBufferSize, what) || !indexInside(to, kBlockBufferSize, what)) return false;
  for (int i = from; i <= to; ++i) listingMarks[static_cast<std::size_t>(i)] = mark ? 1 : 0;
  return true;
}

// The first call after the flag is cleared restarts the count. Up to kSlotCount fields can be
// listed, and the same field may be listed more than once.
bool QBFio1::mdlsmj(int field) {
  if (!indexInside(field, kTextFieldCount, "mdlsmj field")) return false;
  if (scan.listedTextFieldFlag == 0) {
    scan.listedTextFieldFlag = 1;
    scan.listedTextFieldCount = 0;
  }
  if (scan.listedTextFieldCount < 0 || scan.listedTextFieldCount >= kSlotCount) {
    show(msg::kTooManyListedFields);
    return false;
  }
  listedTextFields[scan.listedTextFieldCount] = field;
  scan.listedTextFieldCount += 1;
  return true;
}

void QBFio1::dlsout() {
  // Uses the final count, not the running one, clamped to the list capacity.
  if (!writeHexList(files(), "dlsout.txt", dataList, listed(finalDataCount))) showUnwritten("dlsout.txt");
}

void QBFio1::amnout() {
  if (!writeHexList(files(), "amnout.txt", positionList, listed(finalPositionCount))) showUnwritten("amnout.txt");
}

bool QBFio1::adrout(int table) {
  if (!indexInside(table, kAddressTableCount, "adrout table")) return false;
  const AddressTable& t = addressTables[table];
  Bytes name = "adrout" + std::to_string(table) + ".txt";
  if (!writeHexList(files(), name, t.addresses, std::clamp(t.count, 0, kAddressTableCapacity))) showUnwritten(name);
  return true;
}

// Opened without append, so each call replaces the earlier debug text file.
void QBFio1::dbgout() {
  TextOutput debug;
  debug.open(files(), "dbgout.txt", false);
  debug.writeLine(debugText);
  if (!debug.close()) showUnwritten("dbgout.txt");
}

void QBFio1::dbamn() {
  debugText += " *adr=";
  for (int i = 0; i < listed(finalPositionCount); ++i)
    debugText += " " + hex8(static_cast<std::uint32_t>(positionList[i]));
}

void QBFio1::dbdls() {
  debugText += " *dls=";
  for (int i = 0; i < listed(finalDataCount); ++i) debugText += " " + hex8(static_cast<std::uint32_t>(dataList[i]));
}

// The range is inclusive. Each entry adds its number, then code, position, value, descriptor, true
// link and false link.
bool QBFio1::dbt(int first, int last) {
  if (!indexInside(first, kChainEntryCount, "dbt entry") || !indexInside(last, kChainEntryCount, "dbt entry"))
    return false;
  for (int n = first; n <= last; ++n) {
    const ChainEntry& e = chain[n];
    debugText += " *t# " + std::to_string(n);
    for (std::int64_t field : {std::int64_t{e.code}, std::int64_t{e.position}, std::int64_t{e.value},
                               std::int64_t{e.descriptor}, std::int64_t{e.trueLink}, std::int64_t{e.falseLink}})
      debugText += " " + std::to_string(field);
  }
  return true;
}

bool QBFio1::frotrgc(int reg) {
  if (!indexInside(reg, kCharRegisterCount, "frotrgc register")) return false;
  appendOutputNumber(charRegisters[reg]);
  return true;
}

bool QBFio1::frotamj(int field, bool withBlank) {
  if (!indexInside(field, kTextFieldCount, withBlank ? "frotamj field" : "frotamj2 field")) return false;
  outputLine += (withBlank ? " " : "") + textFieldText(field);
  return true;
}

// Closes any open output file first. A failed close is reported before the new file opens.
void QBFio1::frotopn(const Bytes& name) {
  frotcls();
  output.open(files(), name, false);
}

void QBFio1::frotopn2() {
  frotcls();
  output.open(files(), flagTextCell, false);
}

// Writes the current line but does not clear it here.
void QBFio1::frotout() { output.writeLine(outputLine); }

void QBFio1::frotcls() {
  if (!output.close()) showUnwritten(output.name());
}

// A listing or output file that could not be written is said once, when it
// is closed; the file stays as it was.
void QBFio1::showUnwritten(const Bytes& name) { show(Bytes(msg::kTextWriteError) + name); }

// The first call after closeListing opens lsout.txt, appending when listingAppend is 1. It writes
// the header from the marks and write length at that moment. Each line then shows the counter, the
// marked bytes of readBuffer and any listed text fields.
void QBFio1::writeListingLine() {
  const int length = std::clamp(writeLength(), 0, kBlockBufferSize);
  auto marked = [this](int i) { return listingMarks[static_cast<std::size_t>(i)] != 0; };
  if (scan.listingHeaderWritten == 0) {
    scan.listingHeaderWritten = 1;
    scan.listingBlockCounter = 0;
    listingOutput.open(files(), "lsout.txt", scan.listingAppend == 1);
    Bytes labels = "**********: ", rule = "----------++";
    for (int i = 0; i < length; ++i) {
      if (!marked(i)) continue;
      labels += positionLabel(i);
      rule += "--+";
    }
    listingOutput.writeLine(labels);
    listingOutput.writeLine(rule);
  }
  scan.listingBlockCounter += 1;
  if (scan.listingBlockCounter == kListingCounterWrap) scan.listingBlockCounter = 0;
  Bytes line = std::to_string(scan.listingBlockCounter);
  // Counters shorter than ten digits are padded with spaces so the columns line up.
  if (line.size() < 10) line.resize(10, ' ');
  line += ": ";
  for (int i = 0; i < length; ++i)
    if (marked(i)) line += hex2(readBuffer.byte(static_cast<std::size_t>(i))) + " ";
  if (scan.listedTextFieldFlag != 0) {
    for (int k = 0; k < std::clamp(scan.listedTextFieldCount, 0, kSlotCount); ++k) {
      // Each listed field is read again from the current block before its text is added.
      refreshTextField(listedTextFields[k]);
      line += " " + textFieldText(listedTextFields[k]);
    }
  }
  listingOutput.writeLine(line);
}

void QBFio1::flushListing() {
  if (scan.listingHeaderWritten == 1 && !listingOutput.flush()) showUnwritten(listingOutput.name());
}

// Clearing the header flag and setting append means the next listing line reopens lsout.txt, adds
// to it and writes a new header.
void QBFio1::closeListing() {
  if (!listingOutput.close()) showUnwritten(listingOutput.name());
  scan.listingAppend = 1;
  scan.listingHeaderWritten = 0;
}

}  // namespace kirimine
