// The Win32 files against a scratch folder: Shift-JIS names through the wide
// API, the current folder, and the handle operations the block file uses.
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::ScratchFolder;

// folder is declared before files because files is built from folder.path(); members are made in
// declaration order and destroyed in reverse, so files gives the current folder back before the
// scratch folder goes.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  Win32FileSystem files{folder.path().string()};

  // Whether the system holds the file under this wide name.
  bool onDisk(const std::wstring& name) {
    // Asks the system directly by wide name, apart from the class under test; any existing entry,
    // file or folder, counts.
    return GetFileAttributesW((folder.path().wstring() + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
};

// "\x83\x5C" is katakana so, whose second byte is a backslash.
TEST_F(Win32FileSystemTest, ShiftJisNameWithBackslashByteNamesOneFile) {
  // Were 0x5C taken as a separator, this would name ".bin" inside a folder "\x83"; ソ.bin on disk
  // shows it named one file.
  ASSERT_TRUE(files.writeWholeFile("\x83\x5C.bin", "abc"));
  EXPECT_TRUE(onDisk(L"\u30BD.bin"));
  EXPECT_TRUE(files.exists("\x83\x5C.bin"));
  Bytes back;
  ASSERT_TRUE(files.readWholeFile(".\\\x83\x5C.bin", back));
  EXPECT_EQ(back, "abc");
}

TEST_F(Win32FileSystemTest, ShiftJisFolderThenSeparator) {
  ASSERT_TRUE(CreateDirectoryW((folder.path().wstring() + L"\\\u8868").c_str(), nullptr));  // 表 = "\x95\x5C"
  // The first 0x5C belongs to 表, and only the second backslash separates.
  ASSERT_TRUE(files.writeWholeFile("\x95\x5C\\\x83\x5C.txt", "x"));
  EXPECT_TRUE(onDisk(L"\u8868\\\u30BD.txt"));
  EXPECT_TRUE(files.exists(".\\\x95\x5C\\\x83\x5C.txt"));
  EXPECT_TRUE(files.removeFile("\x95\x5C\\\x83\x5C.txt"));
  EXPECT_FALSE(onDisk(L"\u8868\\\u30BD.txt"));
}

TEST_F(Win32FileSystemTest, ExistsOnlyForRegularFiles) {
  folder.write("sub/file.dat", "x");
  EXPECT_TRUE(files.exists("sub\\file.dat"));
  EXPECT_FALSE(files.exists("sub"));
  EXPECT_FALSE(files.exists(""));
  EXPECT_FALSE(files.exists("missing.dat"));
}

// The reason of each failure, for the line under "open error": a read-only
// save, one another program holds, a folder and a missing file.
TEST_F(Win32FileSystemTest, AFailedOpenSaysWhy) {
  folder.write("sub/read-only.dat", "x");
  folder.write("held.dat", "x");
  ASSERT_TRUE(SetFileAttributesW((folder.path().wstring() + L"\\sub\\read-only.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  // Opened with share mode 0, so any further open of held.dat fails with a sharing error, which
  // must come back as kInUse.
  HANDLE held = CreateFileW((folder.path().wstring() + L"\\held.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  struct Case {
    const char* path;
    OpenFailure kind;
  };
  const Case cases[] = {
      {"missing.dat", OpenFailure::kNotFound},
      {"sub\\read-only.dat", OpenFailure::kDenied},
      {"nofolder\\missing.dat", OpenFailure::kNotFound},
      {"held.dat", OpenFailure::kInUse},
      {"sub", OpenFailure::kFolder},
  };
  // Wine run as root writes a read-only file as root writes any file: the
  // read-only case is asserted where the system keeps the attribute.
  HANDLE writer = CreateFileW((folder.path().wstring() + L"\\sub\\read-only.dat").c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A write open that succeeds on the read-only file shows the attribute is not enforced here, so
  // the kDenied case is skipped below.
  const bool readOnlyKept = writer == INVALID_HANDLE_VALUE;
  if (!readOnlyKept) CloseHandle(writer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.kind == OpenFailure::kDenied && !readOnlyKept) continue;
    EXPECT_EQ(files.openExisting(c.path), -1);
    EXPECT_EQ(files.lastOpenFailure().kind, c.kind);
    // systemCode keeps the system's own error code, which no failure leaves at zero.
    EXPECT_NE(files.lastOpenFailure().systemCode, 0);
  }
  CloseHandle(held);
  SetFileAttributesW((folder.path().wstring() + L"\\sub\\read-only.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FileSystemTest, OpenExistingNeverCreates) {
  EXPECT_EQ(files.openExisting("missing.dat"), -1);
  // An empty name and "." fail like a missing file; only "missing.dat" is checked afterwards for
  // having been created.
  EXPECT_EQ(files.openExisting(""), -1);
  EXPECT_EQ(files.openExisting("."), -1);
  EXPECT_FALSE(folder.exists("missing.dat"));
}

TEST_F(Win32FileSystemTest, ReadWriteSeekAndLength) {
  // Trace: seek to 4, read "456" leaving the position at 7, step back 2 to 5, write "AB" over
  // "56", then seek to 9, where one byte is left before the end.
  folder.write("data.bin", "0123456789");
  int h = files.openExisting("data.bin");
  ASSERT_GE(h, 0);
  EXPECT_EQ(files.length(h), 10);
  EXPECT_EQ(files.seek(h, 4, SeekFrom::Start), 4);
  char got[8] = {};
  EXPECT_EQ(files.read(h, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "456");
  EXPECT_EQ(files.tell(h), 7);
  EXPECT_EQ(files.seek(h, -2, SeekFrom::Current), 5);
  EXPECT_EQ(files.write(h, "AB", 2), 2);
  EXPECT_EQ(files.seek(h, -1, SeekFrom::End), 9);
  EXPECT_EQ(files.read(h, got, 8), 1);  // a short read at the end is no failure
  EXPECT_EQ(files.read(h, got, 8), 0);
  // A position before the start returns -1.
  EXPECT_EQ(files.seek(h, -1, SeekFrom::Start), -1);
  EXPECT_EQ(files.close(h), 0);
  EXPECT_EQ(folder.read("data.bin"), "01234AB789");
}

TEST_F(Win32FileSystemTest, SetSizeExtendsWithZerosAndKeepsPosition) {
  folder.write("data.bin", "abcdef");
  int h = files.openExisting("data.bin");
  ASSERT_GE(h, 0);
  files.seek(h, 2, SeekFrom::Start);
  // Growing to 9 and then cutting to 1 both leave the position at 2, even though 2 then lies past
  // the end.
  EXPECT_EQ(files.setSize(h, 9), 0);
  EXPECT_EQ(files.tell(h), 2);
  EXPECT_EQ(files.length(h), 9);
  EXPECT_EQ(files.setSize(h, 1), 0);
  EXPECT_EQ(files.tell(h), 2);
  EXPECT_EQ(files.setSize(h, -1), -1);
  files.close(h);
  folder.write("long.bin", "abc");
  h = files.openExisting("long.bin");
  EXPECT_EQ(files.setSize(h, 6), 0);
  files.close(h);
  EXPECT_EQ(folder.read("data.bin"), "a");
  // Growth fills with zero bytes: "abc" becomes six bytes ending in three zeros.
  EXPECT_EQ(folder.read("long.bin"), std::string("abc\0\0\0", 6));
}

TEST_F(Win32FileSystemTest, CreateTruncateCutsAndReadsOnly) {
  folder.write("out.txt", "old text");
  int h = files.createTruncate("out.txt");
  ASSERT_GE(h, 0);
  EXPECT_EQ(files.length(h), 0);
  // The handle createTruncate gives refuses writes with -1, so the file stays empty.
  EXPECT_EQ(files.write(h, "x", 1), -1);
  EXPECT_EQ(files.close(h), 0);
  EXPECT_EQ(folder.read("out.txt"), "");
  h = files.createTruncate("\x83\x5C.txt");
  ASSERT_GE(h, 0);
  files.close(h);
  EXPECT_TRUE(onDisk(L"\u30BD.txt"));
}

TEST_F(Win32FileSystemTest, OpenFilesAreSharedForReadingAndWriting) {
  folder.write("shared.bin", "1234");
  int first = files.openExisting("shared.bin");
  // Two opens of one file at once must both succeed with distinct handles; the write through first
  // is seen by second at once, and readWholeFile can still open the file.
  int second = files.openExisting("shared.bin");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(files.write(first, "ab", 2), 2);
  char got[4] = {};
  EXPECT_EQ(files.read(second, got, 4), 4);
  EXPECT_EQ(std::string(got, 4), "ab34");
  Bytes whole;
  EXPECT_TRUE(files.readWholeFile("shared.bin", whole));
  EXPECT_EQ(whole, "ab34");
  files.close(first);
  files.close(second);
}

TEST_F(Win32FileSystemTest, IdentityTellsFilesApart) {
  folder.write("a.bin", "a");
  folder.write("b.bin", "b");
  int a1 = files.openExisting("a.bin");
  // A differently spelled path to the same file gives the same identity, and a closed handle's
  // identity is 0.
  int a2 = files.openExisting(".\\A.BIN");
  int b = files.openExisting("b.bin");
  EXPECT_NE(files.identity(a1), 0u);
  EXPECT_EQ(files.identity(a1), files.identity(a2));
  EXPECT_NE(files.identity(a1), files.identity(b));
  files.close(a2);
  EXPECT_EQ(files.identity(a2), 0u);
  files.close(a1);
  files.close(b);
}

TEST_F(Win32FileSystemTest, UnknownHandlesAreRefused) {
  char byte = 0;
  EXPECT_EQ(files.read(12345, &byte, 1), -1);
  EXPECT_EQ(files.write(-1, &byte, 1), -1);
  // No handle has been opened on this object yet, so 0, 1 and 2 are refused just like 12345 and
  // -1.
  EXPECT_EQ(files.seek(0, 0, SeekFrom::Start), -1);
  EXPECT_EQ(files.length(1), -1);
  EXPECT_EQ(files.close(2), -1);
  folder.write("x.bin", "x");
  int h = files.openExisting("x.bin");
  files.close(h);
  // A handle already closed is refused on a second close.
  EXPECT_EQ(files.close(h), -1);
}

TEST_F(Win32FileSystemTest, CurrentFolderTakesShiftJisNames) {
  ASSERT_TRUE(CreateDirectoryW((folder.path().wstring() + L"\\\u30BD").c_str(), nullptr));
  Bytes start = files.currentFolder();
  EXPECT_TRUE(files.setCurrentFolder("\x83\x5C"));
  // currentFolder answers in Shift-JIS, with a backslash joining the new part.
  EXPECT_EQ(files.currentFolder(), start + "\\\x83\x5C");
  ASSERT_TRUE(files.writeWholeFile("in.txt", "i"));
  EXPECT_TRUE(onDisk(L"\u30BD\\in.txt"));
  EXPECT_FALSE(files.setCurrentFolder(""));
  EXPECT_FALSE(files.setCurrentFolder("missing"));
  // Failed changes leave the current folder where it was.
  EXPECT_EQ(files.currentFolder(), start + "\\\x83\x5C");
  EXPECT_TRUE(files.setCurrentFolder(".."));
  EXPECT_EQ(files.currentFolder(), start);
}

TEST(Win32FileSystem, GivesBackTheFolderItFound) {
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  {
    ScratchFolder folder;
    Win32FileSystem files(folder.path().string());
    wchar_t inside[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, inside);
    // Constructing the file system makes its folder the process's current folder; leaving the
    // block destroys it, after which the earlier folder must be current again.
    EXPECT_EQ(std::wstring(inside), folder.path().wstring());
  }
  wchar_t after[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_EQ(std::wstring(after), std::wstring(before));
}

}  // namespace
}  // namespace kirimine
