// Where the program keeps its own files on Linux: the XDG base directory
// rule.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/disk_settings_files.h"

namespace kirimine::testing {
namespace {

// Sets an environment variable for the test's life (nullopt: unset).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LinuxSettingsFolderTest, XdgConfigHomeElseTheHomeFoldersConfig) {
  struct Case {
    std::optional<std::string> config, home;
    std::string expected;
  } cases[] = {
      {"/x/config", "/home/p", "/x/config/kirimine"},
      {std::nullopt, "/home/p", "/home/p/.config/kirimine"},
      {"", "/home/p", "/home/p/.config/kirimine"},
      {"relative", "/home/p", "/home/p/.config/kirimine"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedVariable config("XDG_CONFIG_HOME", c.config);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(settingsFolder().string(), c.expected) << c.config.value_or("(unset)");
  }
}

}  // namespace
}  // namespace kirimine::testing
