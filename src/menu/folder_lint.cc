#include "menu/folder_lint.h"

#include <deque>
#include <set>

#include "menu/menu_cross_lint.h"
#include "menu/menu_list_lint.h"
#include "script/program_lint.h"

namespace kirimine {

namespace {

bool allDigits(const Bytes& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A region file of stmpf: prefix, middle, a number, suffix. mtfini creates
// it when a program runs, so it need not exist in the folder beforehand.
bool namesRegionFile(const Bytes& name, const std::vector<RegionFileNames>& regions) {
  for (const RegionFileNames& r : regions) {
    Bytes head = r.prefix + r.middle;
    if (name.size() > head.size() + r.suffix.size() && name.starts_with(head) && name.ends_with(r.suffix) &&
        allDigits(name.substr(head.size(), name.size() - head.size() - r.suffix.size())))
      return true;
  }
  return false;
}

struct NamedFile {
  NamedInProgram named;
  Bytes program;  // the display name of the program it stands in
};

class FolderLint {
 public:
  FolderLint(FileSystem& files, bool gateOn) : files_(files), gateOn_(gateOn) {}

  std::vector<LintProblem> run() {
    checkCaptionFolder();
    MenuLists lists = readMenuLists(files_, report_);
    for (const ProgramReference& r : crossCheckMenuLists(lists, report_)) queue_.push_back(r);
    while (!queue_.empty()) {
      ProgramReference next = queue_.front();
      queue_.pop_front();
      visit(next);
    }
    checkNamedFiles();
    return report_.problems();
  }

 private:
  void visit(const ProgramReference& ref) {
    if (!files_.exists(programPath(ref.name))) {
      report_.error(ref.file, ref.line,
                    ref.where + ": program '" + ref.name + "' not found (" + programDisplayName(ref.name) + ")");
      return;
    }
    if (!checked_.insert(ref.name).second) return;
    const Bytes display = programDisplayName(ref.name);
    ProgramFacts facts = lintProgram(files_, programPath(ref.name), display, gateOn_, report_);
    for (const NamedInProgram& n : facts.nextPrograms)
      queue_.push_back({n.name, display, n.line, n.where + ", next program of the loop"});
    for (const NamedInProgram& n : facts.fileArguments) fileArguments_.push_back({n, display});
    for (const NamedInProgram& n : facts.settingsTexts) settingsTexts_.push_back({n, display});
    regionFiles_.insert(regionFiles_.end(), facts.regionFiles.begin(), facts.regionFiles.end());
  }

  // Set-up writes each menu's caption file into menutxt; without the folder
  // the screen shows a menu's caption and none of its items.
  void checkCaptionFolder() {
    std::vector<Bytes> names;
    if (!files_.listFiles(".\\menutxt", names))
      report_.error("menutxt", 0,
                    "folder not found; set-up writes the menus' caption files into it, and without it every menu "
                    "shows its caption with no items: make the folder");
  }

  // Checked after every program has been read, so that a region file named
  // by one program's stmpf counts for all.
  void checkNamedFiles() {
    for (const NamedFile& f : fileArguments_)
      if (!files_.exists(f.named.name) && !namesRegionFile(f.named.name, regionFiles_))
        report_.error(f.program, f.named.line,
                      f.named.where + ": file '" + f.named.name +
                          "' not found; the check pass refuses the program unless it exists when the program runs");
    for (const NamedFile& f : settingsTexts_)
      if (!files_.exists(f.named.name))
        report_.error(f.program, f.named.line, f.named.where + ": settings text '" + f.named.name + "' not found");
  }

  FileSystem& files_;
  bool gateOn_;
  LintReport report_;
  std::deque<ProgramReference> queue_;
  std::set<Bytes> checked_;
  std::vector<NamedFile> fileArguments_, settingsTexts_;
  std::vector<RegionFileNames> regionFiles_;
};

}  // namespace

std::vector<LintProblem> lintFolder(FileSystem& files, bool gateOn) { return FolderLint(files, gateOn).run(); }

}  // namespace kirimine
