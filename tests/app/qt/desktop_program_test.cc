// The kirimine program itself: a picture of the window after start-up.
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>

#include "app/qt/gui_fixture.h"

namespace kirimine::testing {
namespace {

int runDesktop(const std::string& args) {
  std::string command = "QT_QPA_PLATFORM=offscreen " + std::string(KIRIMINE_DESKTOP) + " " + args + " >/dev/null 2>&1";
  int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(GuiTest, ScreenshotIsTheFramedWindowAfterStartUp) {
  GameLists lists;
  lists.sinf = "0 0 250 300 3 1\n1 0 200 250 5 0\n";
  writeGame(lists);
  std::string png = folder.path().string() + "/shot.png";
  ASSERT_EQ(runDesktop("--screenshot " + png + " " + folder.path().string()), 0);
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // The window as the layout sized it, in a border with a title bar.
  EXPECT_EQ(image.size(), QSize(300 + 6, 250 + 22 + 6));
  EXPECT_TRUE(folder.exists("menutxt/menu0.txt"));  // start-up ran
}

TEST_F(GuiTest, ProgramRefusesAMissingFolderAndUnknownOptions) {
  EXPECT_EQ(runDesktop("--screenshot " + folder.path().string() + "/x.png " + folder.path().string() + "/none"), 1);
  EXPECT_EQ(runDesktop("--nonsense"), 2);
  EXPECT_FALSE(folder.exists("x.png"));
}

}  // namespace
}  // namespace kirimine::testing
