/*
 * Builds the fuzz targets' application object over a scratch folder under the temp directory,
 * named by process id so separate fuzzing processes do not share one. The constructor empties the
 * folder and remakes def, mntxt, menutxt and d.bin. Only after that does it wire files, view,
 * platform and QP0, whose program naming fields it sets.
 */
#include "fuzz_platform.h"

#include <unistd.h>

#include <fstream>

namespace kirimine::fuzz {

namespace {

std::filesystem::path scratchFolder() {
  // The static initializer makes the folder once per process, and every FuzzApp reuses it.
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("kirimine-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

FuzzApp::FuzzApp() : folder_(scratchFolder()) {
  std::error_code ignored;
  // Errors while emptying are ignored, so an entry that cannot be removed does not stop the input.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::create_directories(folder_ / "def");
  std::filesystem::create_directories(folder_ / "mntxt");
  std::filesystem::create_directories(folder_ / "menutxt");
  // d.bin is rewritten for every input, so each run starts from the same 64 bytes.
  write("d.bin", std::string(64, '\x11'));
  files_ = std::make_unique<LinuxFileSystem>(folder_.string());
  view_ = std::make_unique<NoView>(*files_);
  platform_ = std::make_unique<Platform>(Platform{sink_, *files_, *view_, ime_, nullptr, nullptr, &processes_});
  app_ = std::make_unique<QP0>(*platform_);
  app_->programFolder = ".\\def\\";
  app_->programGroup = "a";
  app_->programPrefix = "vt5";
  app_->programExtension = ".def";
}

FuzzApp::~FuzzApp() = default;

void FuzzApp::write(const std::string& relative, const std::string& content) {
  std::filesystem::path p = folder_ / relative;
  // Parent folders are made first, so a path such as mntxt/mninf.txt can be written into a fresh
  // folder.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

}  // namespace kirimine::fuzz
