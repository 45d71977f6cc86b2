/*
 * Implements the test application's parts: scratch folders that make, write and read files and
 * remove themselves, and the TestApp wiring of recording fakes into a Platform for one QP0. It
 * also holds helpers that build file contents such as stored-form programs, digit runs, native
 * line ends and one-item menu lists.
 */
#include "support/test_app.h"

#include <fstream>
#include <random>
#include <sstream>

#include "app/core/caption_lines.h"
#include "menu/qdckey.h"

namespace kirimine::testing {

bool RecordingView::loadGroupItems(const Bytes& path) {
  Bytes text;
  // Returns false without a file system or a readable file, and leaves items as they were.
  if (files == nullptr || !files->readWholeFile(path, text)) return false;
  items = captionLines(text);
  return true;
}

// A new folder under the system's temporary folder; a name that is taken
// already is passed over.
ScratchFolder::ScratchFolder() {
  // One generator serves all folders and is seeded once. create_directory returns false for a name
  // already taken, so the loop draws again.
  static std::mt19937_64 names{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  do {
    path_ = temp / ("kirimine-test-" + std::to_string(names() % 1000000000000ull));
  } while (!std::filesystem::create_directory(path_));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Errors are dropped so that the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& relative, const std::string& content) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

std::string ScratchFolder::read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ScratchFolder::exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

// Members are built in declaration order, so folder exists before files takes its path, and
// platform exists before app is built over it.
TestApp::TestApp()
    : files(folder.path().string()),
      platform{sink, files, view, ime, nullptr, nullptr, processServiceOf(processes)},
      app(std::make_unique<QP0>(platform)) {
  view.files = &files;
}

void TestApp::writeProgram(const std::string& name, const std::string& text) {
  folder.write("def/avt5" + name + ".def", storedForm(text));
}

std::string TestApp::readText(const std::string& relative) const { return folder.readText(relative); }

std::string ScratchFolder::readText(const std::string& relative) const {
  // With CR LF as the line end, raw "a\r\nb\n" becomes "a\nb<bare LF>\n".
  const std::string raw = read(relative), end = NativeFileSystem(path_.string()).lineEnd();
  if (end == "\n") return raw;
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw.compare(i, end.size(), end) == 0) {
      text += '\n';
      i += end.size() - 1;
    } else {
      text += raw[i] == '\n' ? std::string("<bare LF>\n") : std::string(1, raw[i]);
    }
  }
  return text;
}

std::vector<Bytes> TestApp::takeMessages() {
  std::vector<Bytes> out;
  // Swapping empties sink.shown but keeps the details.
  out.swap(sink.shown);
  return out;
}

std::string storedForm(const std::string& plain) {
  std::string stored = plain;
  // Each byte is shifted by kGateShift, wrapping modulo 256. The checksum covers the shifted
  // bytes, and then two spaces and the checksum's four bytes follow, lowest first: a sum of
  // 0x11223344 appends 44 33 22 11.
  for (char& c : stored) c = static_cast<char>(static_cast<unsigned char>(c) + kGateShift);
  std::uint32_t sum = gateChecksum(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
  stored += "  ";
  for (int i = 0; i < 4; ++i) stored += static_cast<char>((sum >> (8 * i)) & 0xFF);
  return stored;
}

std::string raw(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

std::string digits(std::size_t n) {
  std::string s(n, '0');
  // digits(12) gives "012345678901".
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('0' + i % 10);
  return s;
}

std::string withLineEnd(const std::string& lfText, const FileSystem& files) {
  std::string out;
  for (char c : lfText) out += c == '\n' ? std::string(files.lineEnd()) : std::string(1, c);
  return out;
}

void writeOneItemMenus(const ScratchFolder& folder, const std::string& itemProgram, bool startAndEnd) {
  folder.write("mntxt/mncinf.txt", "0 0 top\n");
  folder.write("mntxt/mnninf.txt", "item 0 0 1 0 " + itemProgram + "\n");
  folder.write("mntxt/mnpinf.txt", "1 a b c d e f g h i j k l\n");
  folder.write("mntxt/mnsinf.txt", "0 0 288 339 4 1\n");
  folder.write("mntxt/mneinf.txt", startAndEnd ? "1 start\n1 end\n" : "0 start\n0 end\n");
  folder.write("menutxt/.keep", "");
}

}  // namespace kirimine::testing
