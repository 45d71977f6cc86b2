// The kirimine program itself: a picture of the window after start-up.
#include <sys/wait.h>

#include <QImage>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/qt/gui_fixture.h"
#include "app/qt/qt_message_sink.h"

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

// --help and --version answer with no display at all, as on a server or
// in a terminal without X.
TEST_F(GuiTest, HelpAndVersionNeedNoDisplay) {
  for (const char* word : {"--help", "--version"}) {
    SCOPED_TRACE(word);
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(KIRIMINE_DESKTOP) +
                          " " + word + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, got);
    int raw = pclose(out);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text;
    EXPECT_EQ(text.rfind(word == std::string("--help") ? "usage: kirimine" : "kirimine 1.", 0), 0u) << text;
  }
}

TEST_F(GuiTest, ProgramRefusesAMissingFolderAndUnknownOptions) {
  EXPECT_EQ(runDesktop("--screenshot " + folder.path().string() + "/x.png " + folder.path().string() + "/none"), 1);
  EXPECT_EQ(runDesktop("--nonsense"), 2);
  EXPECT_FALSE(folder.exists("x.png"));
}

// Started from a desktop, the window program has no terminal to tell a
// missing folder on: it says so in a box, in Japanese, titled with the
// program's name as every box of the program is.
TEST_F(GuiTest, MissingFolderIsToldInABox) {
  QStringList shown;
  ModalCloser closer([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      shown << box->windowTitle() << box->text();
      box->accept();
    }
  });
  showFolderMissing(QString::fromUtf8("/no/such/霧峰"));
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("霧峰記 データ変更プログラム"),
                                QString::fromUtf8("フォルダ「/no/such/霧峰」がありません")}));
}

}  // namespace
}  // namespace kirimine::testing
