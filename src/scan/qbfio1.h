// The scan engine: walks a data file (or a memory image) block by block,
// applies the condition chain to every block, writes changed blocks back, and
// keeps lists, counters, CRC slots, text fields and listings for programs.
#pragma once

#include <array>
#include <cstdint>

#include "records/qbtxrd2cu.h"
#include "scan/in_place_chain.h"
#include "scan/scan_tables.h"
#include "scan/text_output.h"
#include "script/keywords.h"

namespace kirimine {

class QBFio1 : public virtual QBTxrd2cu {
 public:
  // ---- Files, runs and modes (runs.cc, block_step.cc) ----
  // The data file object gets the name; a missing file sets the
  // file-not-found flag and shows "** file not found **". True when it exists.
  bool fileExists(const Bytes& name);
  void file(const Bytes& name) { scan.scanFileName = name; }
  void rfile(const Bytes& name) { scan.rfileName = name; }
  void wfile(const Bytes& name) { scan.wfileName = name; }
  // A block length outside 1..4100 is refused (false, after a message).
  bool finf(const Bytes& dataFile, int start, int length, int count);
  bool rfinf(int start, int length, int count);
  void wfinf(int start);
  void oacc3(const Bytes& dataFile, int start, int count);
  void oacc2(int start, int count);
  void oacc1(int count);
  int oacc();
  void oaccw();
  int oaccf();
  void oacch();
  void mdnrd() { noReadMode = 1; }
  void mdnwr() { noWriteMode = 1; }
  void mdanf() { separateOutputMode = 1; }
  void mdlcn() { mdlcnFlag = 1; }
  void mdcnt(int n) { maximumHitCount = n; }
  void clr();
  void chainReset();
  void fullReset();

  // ---- Building the chain (chain_build.cc); false after a message ----
  bool appendEntry(Link link, std::int32_t linkArg, std::uint8_t code, std::int32_t position, std::uint8_t value,
                   const OperandForm& form);
  bool tr(std::uint8_t code, std::int32_t position, std::uint8_t value);
  bool setLink(std::int32_t entry, std::int32_t target, bool trueLink);
  bool copyEntry(std::int32_t entry, std::int32_t source, bool trueLink);
  bool autoEntries(std::uint8_t code, std::int32_t position, const std::uint8_t* values, int count, bool setPosition);
  bool repeatedUl(const std::uint8_t* values, int valueCount, int count, std::int32_t position, bool setPosition);
  bool rewriteEntry(std::int32_t entry, std::uint8_t code, std::int32_t position, std::uint8_t value,
                    const OperandForm& form);
  bool rewriteAuto(std::int32_t entry, std::int32_t position, const std::uint8_t* values, int count, bool setStart);
  enum class LastActionEdit { CodeOnly, NewMask, Width, Value };
  bool editLastAction(std::uint8_t code, std::int32_t position, std::uint8_t value, LastActionEdit edit,
                      std::uint16_t operand);
  bool marker(Link link, std::int32_t linkArg, std::uint8_t code, std::uint8_t value);
  bool sideCopyEntry(Link link, std::int32_t linkArg, std::int32_t offset, std::int32_t position, std::int32_t count);
  bool ngmes(int slot, int offset, const Bytes& text);
  // The bfl family takes the position of the test it links from.
  bool usePositionOfLink = false;
  void sfile(const Bytes& name) { scan.sideFileName = name; }
  std::uint8_t ldcm(int offset);
  int ngcmr() const { return sideFileError; }

  // ---- Lists, counters and CRC slots (lists.cc) ----
  void mdamn() { positionListMode = 1; }
  void mddls(int position);
  void mddls2(int width) { scan.dataValueWidth = width; }
  void dlinf(int multiplier, int offset);
  void amnad(int n);
  bool tnamn(int reg, bool subtract);
  bool oacc11(int reg);
  void pcclr();
  bool mdcrc(int slot);
  bool crct(int slot, int first, int last, int target);

  // ---- Block edits and text fields (edits.cc) ----
  bool rplfl(int index, const Bytes& name);
  bool insfl(int index, const Bytes& name);
  bool loadEditSlot(bool replace, int slot, int fileIndex, int offset, int length, int position);
  bool deleteRange(int slot, int position, int length);
  bool editMode(EditTiming timing, int slot);
  bool mjt(int field, int position, int length);
  // The text of field n with blanks and control characters cut at both ends;
  // empty for an index outside the table.
  Bytes textFieldText(int n) const;

  // ---- Listings and output files (listings.cc) ----
  void lsa();
  bool lsr(int from, int to, bool mark);
  void mdlst() { listEveryHit = 1; }
  bool mdlsmj(int field);
  void dlsout();
  void amnout();
  bool adrout(int table);
  void dbgout();
  void dbc() { debugText.assign(1, ' '); }
  void dba(const Bytes& text) { debugText += " " + text; }
  void dbamn();
  void dbdls();
  bool dbt(int first, int last);
  void frotclr() { outputLine.clear(); }
  bool frotrgc(int reg);
  bool frotamj(int field, bool withBlank);
  void frotopn(const Bytes& name);
  void frotopn2();
  void frotout();
  void frotcls();
  void appendOutputText(const Bytes& text) { outputLine += " " + text; }
  void appendOutputNumber(std::int64_t n) { outputLine += " " + std::to_string(n); }

  // ---- Conditional register commands (conditional.cc) ----
  // opcode-free forms: each compares flag byte n (or char register n) first.
  bool acrgust(int n, int v, int d, std::uint32_t u);
  bool acrgist(int n, int v, int d, int w);
  bool acrgcst(int n, int v, int d, std::uint8_t b);
  bool acrgsst(int n, int v, int d, const Bytes& text);
  bool acrgucp(int n, int v, int d, int s);
  bool acrgscp(int n, int v, int d, int s);
  bool rgsad(int d, int a, int b);
  bool acadc(int n, std::uint8_t b, int d, int v, bool byCharRegister);

  // ---- Address tables and memory-image walks (address_walks.cc) ----
  // Each returns false after a message for an index outside its table.
  bool adclr(int table);
  void adall();
  bool amncp(int table);
  bool tnadrt(int table, int reg);
  bool mt(int slot);
  void mtclr() { infoSlotCount = 0; }
  void amnnm();
  bool oacc12(int table);
  bool maccad(int table, int tag, int length);
  // The result is the abort flag (1 when a lookup failed).
  int macvd(int table, int tag);

  // ---- Sync streams and record streams (streams.cc) ----
  // One-file form; the two-file form also names the output file.
  bool mpinf(const Bytes& dataFile, int length, std::uint8_t syncByte);
  bool mpinf2(const Bytes& dataFile, const Bytes& outputFile, int length, std::uint8_t syncByte);
  void vfinf(int start, int length);
  void vfrec(int position, int shift, int width, int multiplier);
  bool vfec(int position, std::uint8_t value, int length);
  void vfr(int start, int end);
  void oaccv();
  void maccv();
  void oaccvf();
  void oaccvh();
  void macv();

  // A clear refusal of an index outside its table: the message names the
  // command, the value and the range. True when the index is inside.
  bool indexInside(std::int64_t index, int size, const char* what);
  // A file position from a program: a negative one would make the seek fail
  // and the run work on the file's first bytes instead.
  bool positionNotNegative(std::int64_t position, const char* what);
  void showAddressMessageOnce(const Bytes& message);
  void showUnwritten(const Bytes& name);

  // ---- State read by the interpreter and the tests ----
  // Whether a counted run may turn blocks down in place (block_rejects.cc);
  // the tests switch it off to compare with every block stepped.
  bool rejectsInPlace = true;
  std::int32_t hitCount = 0;
  std::uint32_t scratchCell = 0;
  Bytes debugText;
  Bytes outputLine;
  std::int32_t fileNotFound = 0;

  // Operands and results of the walk.
  std::uint32_t operandA = 0;
  std::uint32_t operandB = 0;
  std::int32_t lastTestResult = 0;
  std::int32_t actionRan = 0;

  // Side file transfer.
  std::int32_t sideFileError = 0;
  std::array<std::uint8_t, kSideTransferBytes> sideTransfer{};
  std::uint8_t sideByteCell = 0;

  // Address state.
  std::uint32_t currentAddress = 0;
  std::int32_t currentTag = 0;
  std::int32_t currentEntryIndex = 0;
  std::uint32_t bitAccumulator = 0;
  std::int32_t bitWidth = 0;
  Bank<std::uint32_t, kAddressRegisterCount> addressRegisters;
  Bank<std::int32_t, kSlotCount> listedTextFields;

  TextOutput output;
  // The listing has a stream of its own, so that a run inside a frotopn ..
  // frotcls bracket neither closes that file nor loses its later lines.
  TextOutput listingOutput;
  Bytes listingLine;
  std::array<std::uint32_t, 256> crcTable{};

  // Build state.
  std::int32_t autoPosition = 0;
  std::int32_t lastLinkEntry = 0;
  std::int32_t lastLinkPosition = 0;
  std::int32_t autoEntry = 0;
  std::int32_t autoEntryPosition = 0;

  // Modes (a full reset clears them).
  std::int32_t noReadMode = 0;
  std::int32_t noWriteMode = 0;
  std::int32_t positionListMode = 0;
  std::int32_t dataListMode = 0;
  std::int32_t mdlcnFlag = 0;
  std::int32_t separateOutputMode = 0;
  std::int32_t listEveryHit = 0;
  std::int32_t crcMode = 0;
  Bank<std::int32_t, kSlotCount> crcSlotEnabled;
  std::int32_t writeWindowState = 0;
  std::array<EditMode, kEditTimingCount> editModes{};
  std::int32_t rplUsed = 0, insUsed = 0, delUsed = 0;
  std::int32_t scanType = kCountedRun;
  std::int32_t maximumHitCount = 0;

  std::array<std::uint8_t, kBlockBufferSize> listingMarks{};
  Bank<CrcSlot, kSlotCount> crcSlots;
  std::int32_t savedBlockLength = 0;
  std::array<std::uint8_t, kBlockBufferSize> savedBlock{};
  Bank<EditSlot, kSlotCount> replaceSlots;
  Bank<EditSlot, kSlotCount> insertSlots;
  Bank<DeleteRange, kSlotCount> deleteRanges;
  Bank<Bytes, kSlotCount> replaceFileNames;
  Bank<Bytes, kSlotCount> insertFileNames;
  Bank<TextField, kTextFieldCount> textFields;
  Bank<EndCode, kSlotCount> endCodes;
  Bank<AddressTable, kAddressTableCount> addressTables;
  Bank<MessageSlot, kSlotCount> messageSlots;
  // The memory-table slots that maccad and maccv walk, in order.
  std::int32_t infoSlotCount = 0;
  Bank<std::int32_t, kSlotCount> infoSlots;
  std::array<std::uint8_t, 3 * kBlockBufferSize> syncWindow{};

 protected:
  bool roomForEntry(bool needsDescriptor);
  bool roomForDescriptor();
  std::int32_t lastTestBefore(std::int32_t n, bool matchPosition, std::int32_t position) const;
  bool linkNewEntry(Link link, std::int32_t linkArg);

  // ---- The block step and the run driver (block_step.cc) ----
  void runBlocks(int n);
  void startRun();
  // Forgets the last run's fault and end of data, so that blocks can step again.
  void clearRunFaults();
  void blockStep();
  bool readStage();
  bool noReadStage();
  void matchedBlock();
  void writeBack();
  void writeInFront();
  void endOfRun();
  // Counts n block steps. The window repaints and shows progress every
  // kProgressEvery blocks, where the player may stop the run: a count never
  // passes one of those points without landing on it.
  static constexpr std::int64_t kProgressEvery = 4096;
  void countBlockSteps(int n);
  // The blocks a counted run of n steps, from the file's position, before
  // the file ends.
  std::int64_t countedRunBlocks(int n);
  // Opens the named file at a position; false (after the message) when missing.
  bool openAt(const Bytes& name, std::int64_t position);
  void findRun(int n);
  int findWalk(int from, int to);

  // ---- Blocks turned down in place (block_rejects.cc) ----
  // Takes at most limit blocks ahead in the window that the chain turns down
  // with byte tests alone, as their block steps would; how many it took.
  int rejectBlocksInPlace(int limit);
  bool blocksRejectableInPlace() const;
  void backOffInPlace();
  static constexpr int kMostSkippedInPlace = 64;
  static constexpr int kShortStretch = 4;
  // Blocks still to be stepped without a try in place, and how many were
  // skipped last time; both start at 0 with each run.
  int inPlaceSkip = 0;
  int inPlaceBackoff = 0;
  // The chain as the walk in place reads it, taken afresh at the first
  // stretch of each run: only commands change the chain and the block length,
  // and none runs while blocks step.
  InPlaceChain inPlaceChain;

  // ---- Memory-image walks (address_walks.cc) ----
  // Selects the region holding the address; false after the messages, with
  // the stop and abort flags set.
  bool regionLookup(std::uint32_t address);
  // Opens the current region's dump file at the address; false after a message.
  bool openAtAddress(std::uint32_t address);
  void jumpToAddress(std::uint32_t address);
  void addressTableRun();
  void taggedEntryRun();
  // Block steps until the stop flag is set, the data or the region ends, or
  // the run faults; a walk that never stops ends after as many steps as the
  // file has bytes, so that a chain jumping in a circle cannot hang the window.
  void stepsUntilStop();
  bool tableInside(int table, const char* what);

  // ---- Streams (streams.cc) ----
  // False when no sync position was found (the end-of-run steps are skipped).
  bool syncStreamRun();
  bool recordRead();
  bool trailerRecordRead();
  // The record length from the length field at a read-buffer position;
  // -1 after a fault.
  std::int64_t lengthFieldAt(std::int64_t position);
  bool recordLengthUsable(std::int64_t length);
  void recordStreamRun();
  void hitSearchRun();
  bool hitSearch(std::uint32_t from, std::uint32_t to, bool resume);
  void hitReprocessRun();
  void wholeRegionRun();
  // Set when the block's file changed under it (a jump to another region,
  // or a failed one): the block is not written back.
  bool fileSwitched = false;

  // ---- The walk (chain_walk.cc) ----
  void walkChain();
  // The most common test, a block byte compared with the entry's value,
  // without the descriptor and mode decisions of test().
  static bool isByteTest(const ChainEntry& e) { return e.code <= chainCode("GT") && e.descriptor == 0; }
  bool byteTest(const BlockBuffer& block, const ChainEntry& e) {
    operandA = positionInside(e.position, 1) ? block.byte(static_cast<std::size_t>(e.position)) : 0;
    operandB = e.value;
    return compareOperands(e.code, operandA, operandB);
  }
  // The six comparisons EQ to GT.
  static bool compareOperands(std::uint8_t code, std::uint32_t a, std::uint32_t b) {
    switch (code) {
      case chainCode("EQ"): return a == b;
      case chainCode("NE"): return a != b;
      case chainCode("LE"): return a <= b;
      case chainCode("GE"): return a >= b;
      case chainCode("LT"): return a < b;
      default: return a > b;
    }
  }
  bool test(const ChainEntry& e);
  void action(const ChainEntry& e);
  void fetchOperands(const ChainEntry& e);
  void registerAction(const ChainEntry& e);
  void addressAction(const ChainEntry& e);
  void jumpInPositionList(std::uint32_t address, bool upward);
  bool appendAddress(int table, std::uint32_t address);
  void tagNearest(int table, std::uint32_t address, bool upward);
  void bitFieldAction(const ChainEntry& e);
  void sideCopy(const ChainEntry& e);
  void quit(const ChainEntry& e);
  // A register, slot or field index of an entry outside its bank ends the run.
  bool registerInside(std::int64_t index, int size, const char* bank);
  // Checked access to the block buffers: a position outside them ends the run
  // with one message.
  std::uint8_t readByte(std::int64_t position) {
    return positionInside(position, 1) ? readBuffer.byte(static_cast<std::size_t>(position)) : 0;
  }
  std::uint32_t readLE32(const BlockBuffer& buffer, std::int64_t position);
  void writeByte(std::int64_t position, std::uint8_t value);
  void writeLE32(std::int64_t position, std::uint32_t value);
  void writeBytes(std::int64_t position, const std::uint8_t* bytes, std::int64_t count);
  bool positionInside(std::int64_t position, std::int64_t width) {
    return (position >= 0 && position + width <= kBlockBufferSize) || refusePosition(position);
  }
  // Ends the run for a position outside the block; false.
  bool refusePosition(std::int64_t position);
  // Ends the run after a fault in the chain or its data; the message is shown
  // once per run.
  void faultRun(const Bytes& message);
  // The player stopped the run, or a change was refused for want of a copy:
  // it ends after this block, as a fault ends it, with no message of its own
  // (the menu says once that it was stopped).
  void stopRunByPlayer();

  // ---- Lists, counters and CRC slots (lists.cc) ----
  void countPassCounters();
  void computeCrcSlots();
  void appendBlockPosition();
  void addDataValue();
  void dataListRun();
  std::uint32_t crcOf(int slot);

  // ---- Edits (edits.cc) ----
  void applyEdits(bool before, BlockBuffer& buffer);
  void replaceInto(int slot, BlockBuffer& buffer);
  void insertInto(int slot, BlockBuffer& buffer, std::int32_t& length);
  void deleteFrom(int slot, BlockBuffer& buffer, std::int32_t& length);
  void markerEdit(std::uint8_t code, int slot);
  void refreshTextField(int field);
  void rsb(int field, int reg);
  void mjb(int field);
  bool anyBeforeMode() const;
  bool anyEditMode() const;
  // The two answers above, taken when a run starts: only commands change the
  // modes, and none runs while blocks step.
  struct StepModes {
    bool beforeEdits = false;
    bool anyEdit = false;
  };
  StepModes stepModes;
  // The before-test edits of a block just read, with the copy that undoes them.
  void applyBeforeEdits();

  // ---- Listings (listings.cc) ----
  void writeListingLine();
  void closeListing();
  // Writes the listing lines made so far; the listing stays open.
  void flushListing();
  // A full list says so once per run: set when its message was shown,
  // cleared as soon as the list has room again (a new run starts it at 0).
  bool positionListFullShown = false;
  bool dataListFullShown = false;

  // Set by faultRun; every run loop stops when it is set.
  bool runFault = false;
  bool faultShown = false;
  // A missing list or table entry is said once per run, not once per block:
  // in the window each message is a box that must be closed.
  bool addressMessageShown = false;
  // Set when a read met the end of the file; the run ends there.
  bool endOfData = false;
  std::int64_t blocksThisRun = 0;
  // The blocks the run will step when it knows them (a counted run: its
  // count, cut at the end of the file), else 0; the window shows it.
  std::int64_t blocksKnownThisRun = 0;
};

// Cuts blanks and control characters (bytes up to 0x20) at both ends.
Bytes trimText(const Bytes& text);

}  // namespace kirimine
