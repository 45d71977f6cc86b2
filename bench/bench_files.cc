/*
 * Makes the benchmark files in one folder per process. The first benchFolder call builds a static
 * BenchFolder, which takes KIRIMINE_BENCH_DIR or makes a temporary folder, then adds the scan file
 * there. makeBenchFile uses the same folder. A file is written only when it is missing or is not
 * kScanFileSize bytes. Its contents are 64 MiB of xorshift words restarted from one seed, so all
 * such files match.
 */
#include "bench_files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace kirimine::bench {
namespace {

constexpr int kChunk = 1 << 20;

// Random bytes from a fixed seed, so that every run works on the same file.
void writeRandomFile(const std::filesystem::path& path) {
  std::vector<std::uint64_t> chunk(kChunk / sizeof(std::uint64_t));
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  std::ofstream out(path, std::ios::binary);
  for (std::int64_t done = 0; done < kScanFileSize; done += kChunk) {
    for (std::uint64_t& word : chunk) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      word = x;
    }
    out.write(reinterpret_cast<const char*>(chunk.data()), kChunk);
  }
}

void makeUnlessThere(const std::string& folder, const Bytes& name) {
  std::filesystem::path file = std::filesystem::path(folder) / name;
  std::error_code ignored;
  // A missing file makes file_size fail and return -1 cast to uintmax_t, so the file is written.
  if (std::filesystem::file_size(file, ignored) != static_cast<std::uintmax_t>(kScanFileSize)) writeRandomFile(file);
}

class BenchFolder {
 public:
  static const std::string& path() {
    static BenchFolder folder;
    return folder.path_;
  }

 private:
  BenchFolder() {
    if (const char* given = getenv("KIRIMINE_BENCH_DIR")) {
      path_ = given;
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "kirimine-bench-XXXXXX").string();
      if (mkdtemp(pattern.data()) != nullptr) path_ = pattern, owned_ = true;
    }
    makeUnlessThere(path_, kScanFileName);
  }
  ~BenchFolder() {
    std::error_code ignored;
    // A folder named by the environment is kept, so later runs reuse its files.
    if (owned_) std::filesystem::remove_all(path_, ignored);
  }
  std::string path_;
  bool owned_ = false;
};

}  // namespace

const std::string& benchFolder() { return BenchFolder::path(); }

void makeBenchFile(const Bytes& name) { makeUnlessThere(benchFolder(), name); }

}  // namespace kirimine::bench
