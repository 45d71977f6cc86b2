// The program's own settings files on disk.
#include "platform/disk_settings_files.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// The folder is made on the first write, and a write replaces the file.
TEST(DiskSettingsFilesTest, WritesMakeTheFolderAndReplaceTheFile) {
  ScratchFolder scratch;
  DiskSettingsFiles settings(scratch.path() / "config" / "kirimine");
  Bytes text;
  EXPECT_FALSE(settings.read("recent.txt", text));
  ASSERT_TRUE(settings.write("recent.txt", "one\r\ntwo\n"));
  ASSERT_TRUE(settings.write("recent.txt", "three\n"));
  ASSERT_TRUE(settings.read("recent.txt", text));
  EXPECT_EQ(text, "three\n");
  EXPECT_EQ(scratch.read("config/kirimine/recent.txt"), "three\n");
  EXPECT_FALSE(scratch.exists("config/kirimine/recent.txt.new"));
}

TEST(DiskSettingsFilesTest, WithoutAFolderNothingIsReadOrWritten) {
  DiskSettingsFiles settings{std::filesystem::path()};
  Bytes text;
  EXPECT_FALSE(settings.write("recent.txt", "x"));
  EXPECT_FALSE(settings.read("recent.txt", text));
}

}  // namespace
}  // namespace kirimine::testing
