// The region files: their names, creating them, dumping every region into its
// file and writing the files back, and the region listing.
#include <string>

#include "fileio/replace_whole.h"
#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "procmem/qbmio1.h"
#include "scan/text_output.h"

namespace kirimine {

inline constexpr char kRegionListingFile[] = "lsout.txt";

void QBMio1::stmpf(const Bytes& prefix, const Bytes& middle, const Bytes& suffix) {
  regionNamePrefix_ = prefix;
  regionNameMiddle_ = middle;
  regionNameSuffix_ = suffix;
}

namespace {

// -1 when the file is not there or cannot be opened.
std::int64_t sizeOf(FileSystem& files, const Bytes& path) {
  if (!files.exists(path)) return -1;
  const int handle = files.openExisting(path);
  if (handle < 0) return -1;
  const std::int64_t size = files.length(handle);
  files.close(handle);
  return size;
}

}  // namespace

// Makes every region's file empty (the dump opens existing files only). A
// file that is empty already is left alone, since its cut would change no
// byte and only keep a copy of it; a file with bytes is emptied in one step
// as every whole-file change is, after its copy.
void QBMio1::mtfini() {
  for (int i = 0; i < regionCount_; ++i) {
    const Bytes& name = regions_[static_cast<std::size_t>(i)].dumpFileName;
    const std::int64_t size = sizeOf(files(), name);
    if (size == 0) continue;
    if (size < 0 ? !createEmpty(name) : !replaceWhole(files(), name, Bytes())) show(msg::kOpenCreateTruncError);
  }
}

// Made on a handle of its own, so the data file of a scan stays.
bool QBMio1::createEmpty(const Bytes& name) {
  const int handle = files().createTruncate(name);
  if (handle < 0) return false;
  files().close(handle);
  return true;
}

// One failing region does not stop the others.
void QBMio1::mtmtf() {
  quietReadErrors = 0;
  for (int i = 0; i < regionCount_; ++i) {
    selectRegion(i);
    memoryToFile();
  }
}

void QBMio1::mtftm() {
  for (int i = 0; i < regionCount_; ++i) {
    selectRegion(i);
    fileToMemory();
  }
}

// "start 0x01F40000  --  0x02040000 end  ... len = 0x00100000", one line per
// region, excluded ones too.
int QBMio1::mgout() {
  Bytes text;
  for (int i = 0; i < regionCount_; ++i) {
    const UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    appendTextLine(text, files(),
                   "start 0x" + hex8(r.start) + "  --  0x" + hex8(r.end) + " end  ... len = 0x" +
                       hex8(static_cast<std::uint32_t>(r.length)));
  }
  if (files().writeWholeFile(kRegionListingFile, text)) return 0;
  show(Bytes(msg::kCannotOpenFile) + kRegionListingFile);
  return 1;
}

}  // namespace kirimine
