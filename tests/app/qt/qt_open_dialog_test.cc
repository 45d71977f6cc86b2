// The file open dialog: where it starts and the Windows-style path it returns.
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFileDialog>

#include "app/qt/gui_fixture.h"
#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

// Each case maps a native absolute path to drive Z with backslashes, in Shift-JIS; a character
// with no Shift-JIS form comes out as "?" and the flag reports false.
TEST(WineDrivePath, NativeAbsolutePathsAreOnTheRootDrive) {
  struct Case {
    std::string native;
    Bytes windows;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{
           {"/a/b", "Z:\\a\\b", true},
           {"/", "Z:\\", true},
           {"/home/u/霧峰記/save.dat", utf8ToCp932("Z:\\home\\u\\霧峰記\\save.dat"), true},
           {"/tmp/\xC3\xA9t\xC3\xA9", "Z:\\tmp\\?t?", false},  // é has no Shift-JIS form
       }) {
    // The flag starts as the opposite of the expected value, so the check below passes only if
    // wineDrivePath wrote it.
    bool ok = !c.ok;
    EXPECT_EQ(wineDrivePath(c.native, &ok), c.windows) << c.native;
    EXPECT_EQ(ok, c.ok) << c.native;
  }
}

class OpenDialogTest : public GuiTest {
 protected:
  void SetUp() override {
    folder.write("保存/game.dat", "x");
    createDesktop();
  }
  // Picks from the start folder; `answer` acts on the dialog while it is open.
  bool pick(const Bytes& from, Bytes& chosen, std::function<void(QFileDialog&)> answer) {
    ModalCloser closer([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        startedIn = dialog->directory().absolutePath().toStdString();
        answer(*dialog);
      }
    });
    return form().OpenDialog1.pick(from, chosen);
  }
  std::string startedIn;
};

TEST_F(OpenDialogTest, StartsInTheProgramFolderAndReturnsTheChosenFileOnTheRootDrive) {
  // The relative start ".\\保存" is taken from the program folder, so the dialog must open in that
  // folder's native path.
  std::string native = folder.path().string() + "/保存";
  Bytes chosen;
  EXPECT_TRUE(pick(utf8ToCp932(".\\保存"), chosen, [&](QFileDialog& d) {
    d.selectFile(QString::fromStdString(native + "/game.dat"));
    static_cast<QDialog&>(d).accept();  // the OK button
  }));
  EXPECT_EQ(startedIn, native);
  // The expected answer is "Z:" before the native path with each "/" turned into "\", e.g.
  // "/t/保存/game.dat" becomes "Z:\t\保存\game.dat", then compared in Shift-JIS.
  Bytes expected = "Z:" + folder.path().string() + "/保存/game.dat";
  for (char& c : expected) c = c == '/' ? '\\' : c;
  EXPECT_EQ(chosen, utf8ToCp932(expected));
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

// The dialog reads in Japanese, as the window does.
TEST_F(OpenDialogTest, DialogIsTitledAndLabelledInJapanese) {
  Bytes chosen;
  QString title, open;
  pick(".\\", chosen, [&](QFileDialog& d) {
    title = d.windowTitle();
    // With no QDialogButtonBox found, open stays empty and the check below fails with the text
    // printed.
    if (auto* buttons = d.findChild<QDialogButtonBox*>()) open = buttons->button(QDialogButtonBox::Open)->text();
    d.reject();
  });
  EXPECT_EQ(title.toStdString(), "ファイルを選ぶ");
  EXPECT_TRUE(open.contains(QString::fromUtf8("開く"))) << open.toStdString();
}

TEST_F(OpenDialogTest, CancelReturnsFalseAndLeavesTheResult) {
  Bytes chosen = "unchanged";
  // A start of ".\\" resolves to the program folder itself, checked below.
  EXPECT_FALSE(pick(".\\", chosen, [](QFileDialog& d) { d.reject(); }));
  EXPECT_EQ(startedIn, folder.path().string());
  EXPECT_EQ(chosen, "unchanged");
}

}  // namespace
}  // namespace kirimine::testing
