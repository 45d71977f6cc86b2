// The region files: their names, creating them, dumping every region into its
// file and writing the files back, and the region listing.
#include <string>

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

// Creates every region's file empty (the dump opens existing files only). The
// files are made on their own handles, so the data file of a scan stays.
void QBMio1::mtfini() {
  for (int i = 0; i < regionCount_; ++i) {
    int handle = files().createTruncate(regions_[static_cast<std::size_t>(i)].dumpFileName);
    if (handle < 0) show(msg::kOpenCreateTruncError);
    else files().close(handle);
  }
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
