// The command reference in docs/ is the listing made from the tables.
#include "script/command_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kirimine {
namespace {

TEST(CommandListing, NamesEveryCommandWithItsArgumentTypes) {
  const std::string listing = commandListing();
  for (const char* row : {"| 4 | `finf` | iii | int int int |\n", "| 139 | `prc` | p | process |\n",
                          "| 202 | `stmpf` | ttt | text text text |\n", "| 326 | `dmy` | - | - |\n",
                          "| 325 | `rem` | r | comment |\n", "| `EQ` | 1 |\n"})
    EXPECT_NE(listing.find(row), std::string::npos) << row;
}

TEST(CommandListing, DocumentationIsTheCurrentListing) {
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/docs/commands.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/commands.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), commandListing()) << "regenerate with: kirimine-cli commands > docs/commands.md";
}

}  // namespace
}  // namespace kirimine
