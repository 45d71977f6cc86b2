// The window started outside a game folder, as the menu entry starts it in
// the home folder: the folder dialog is offered before the menus are read.
#include <QRadioButton>

#include "app/qt/gui_fixture.h"
#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

class GameFolderWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    writeGame();
    startFolder = home.path();
  }
  Bytes gameFolder() const { return utf8ToCp932(folder.path().string()); }
  ScratchFolder home;
};

// The chosen folder becomes the window's: its menu shows, and it is
// remembered first for the next time.
TEST_F(GameFolderWindowTest, TheChosenGameFolderIsUsedAndRemembered) {
  folderDialog.answers = {gameFolder()};
  start();
  EXPECT_EQ(folderDialog.offered.size(), 1u);
  EXPECT_EQ(messages(), Texts{});
  ASSERT_EQ(form().RadioGroup1->count(), 3);
  EXPECT_EQ(form().RadioGroup1->button(0)->text().toStdString(), "run");
  const std::vector<Bytes> remembered = recentFolders(settings.files[kRecentFoldersFile]);
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(desktop->files().fileKey(remembered[0]), desktop->files().fileKey(gameFolder()));
}

// A cancel leaves the window as it was without the choice: the menus say
// what is missing.
TEST_F(GameFolderWindowTest, ACancelLeavesTheMissingMenuToldAsBefore) {
  start();
  EXPECT_EQ(folderDialog.offered.size(), 1u);
  EXPECT_EQ(messages(), Texts{"text open error .\\mntxt\\mncinf.txt"});
  EXPECT_TRUE(settings.files.empty());
}

}  // namespace
}  // namespace kirimine::testing
