// Where the program keeps its own files on Windows: %APPDATA%\kirimine.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/disk_settings_files.h"

namespace kirimine::testing {
namespace {

TEST(Win32SettingsFolderTest, TheRoamingApplicationDataFolder) {
  wchar_t old[32768] = L"";
  const bool had = GetEnvironmentVariableW(L"APPDATA", old, 32768) > 0;
  SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\p\\AppData\\Roaming");
  EXPECT_EQ(settingsFolder().wstring(), L"C:\\Users\\p\\AppData\\Roaming\\kirimine");
  SetEnvironmentVariableW(L"APPDATA", nullptr);
  EXPECT_TRUE(settingsFolder().empty());
  SetEnvironmentVariableW(L"APPDATA", had ? old : nullptr);
}

}  // namespace
}  // namespace kirimine::testing
