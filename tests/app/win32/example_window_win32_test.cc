// The example game folder in the real window: an item of the data file menu
// changes the demo save with the number typed into the input box.
#include <windows.h>
#include <dlgs.h>

#include <filesystem>

#include "platform/cp932.h"
#include "support/example_folder.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// Byte layout of the save as read here: person records begin at offset 16 and are 32 bytes each.
// Within a record, the house number is the byte at 17 and the troop count is two bytes at 18.
constexpr std::size_t kFirstPerson = 16, kPersonLength = 32, kTroops = 18, kHouse = 17;

// Reads person `person`'s troop count as a little-endian 16-bit value. For example, person 2 uses
// bytes 16 + 2×32 + 18 = 98 and 99. Each byte is cast to unsigned char first so a byte of 0x80 or
// more does not sign-extend into the result.
unsigned troopsOf(const std::string& save, std::size_t person) {
  std::size_t at = kFirstPerson + person * kPersonLength + kTroops;
  return static_cast<unsigned char>(save[at]) | static_cast<unsigned char>(save[at + 1]) << 8;
}

class ExampleWindowTest : public WindowTest {
 protected:
  // Stops the test when the environment variable is unset or names no folder. Otherwise it copies
  // the example into the fixture's folder, so every read of save/kmdata1.dat starts from a fresh
  // copy.
  void SetUp() override {
    const char* example = std::getenv("KIRIMINE_EXAMPLE_DIR");
    ASSERT_TRUE(example != nullptr && std::filesystem::is_directory(std::filesystem::u8path(example)))
        << "KIRIMINE_EXAMPLE_DIR names no folder: the packed example of the Linux build is needed "
           "(scripts/test-windows-window.sh sets it)";
    copyExampleInto(folder);
  }
  // Checks the radio button at `position`, then presses execute, so the item acts on whatever the
  // input box holds at that moment.
  void executeItem(int position) {
    click(form().RadioGroup1.button(position));
    click(form().Button1.hwnd());
  }
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (const std::wstring& item : form().RadioGroup1.items()) out.push_back(utf8(item));
    return out;
  }
};

TEST_F(ExampleWindowTest, TroopsOfTheHouseTypedIntoTheInputBoxChangeInTheSave) {
  start();
  EXPECT_EQ(utf8(form().RadioGroup1.title()), "霧峰記メニュー");
  EXPECT_EQ(items(), (Texts{"あいさつ", "練習メニューへ", "三段の処理", "地図の変更（工事中）", "デモゲームのメモリへ",
                            "データファイルへ", "覚えたファイルへ"}));
  const std::string before = folder.read("save/kmdata1.dat");
  // Position 5 is データファイルへ in the list above; running it replaces the menu with the data-file
  // submenu, whose title and five items are checked next.
  executeItem(5);
  EXPECT_EQ(utf8(form().RadioGroup1.title()), "データファイル");
  EXPECT_EQ(items().size(), 5u);
  // The box is emptied before typing so its text is exactly "2", the house whose persons the item
  // changes.
  SetWindowTextW(form().Edit1.hwnd(), L"");
  type(form().Edit1.hwnd(), L"2");
  messages();
  executeItem(2);
  const std::string after = folder.read("save/kmdata1.dat");
  // The item must rewrite the save at its old length; otherwise the fixed per-person offsets below
  // would not line up between the two copies.
  ASSERT_EQ(after.size(), before.size());
  // For each of the first six persons, the troops become 20000 when the house byte was 2 before
  // the change; every other person keeps their old count.
  for (std::size_t person = 0; person < 6; ++person) {
    bool houseTwo = before[kFirstPerson + person * kPersonLength + kHouse] == 2;
    EXPECT_EQ(troopsOf(after, person), houseTwo ? 20000u : troopsOf(before, person)) << person;
  }
  EXPECT_EQ(messages(), Texts{"兵数を二万にした武将の数：2"});
  EXPECT_TRUE(folder.exists("lsout.txt"));
}

TEST_F(ExampleWindowTest, FilePickedInTheOpenDialogIsRememberedInTheControlFile) {
  start();
  executeItem(6);
  EXPECT_EQ(utf8(form().RadioGroup1.title()), "覚えたファイル");
  const std::wstring save = (folder.path() / L"save" / L"kmdata1.dat").wstring();
  // The open dialog is answered by writing the save's path into both of its file-name fields (edt1
  // and cmb13 from dlgs.h) and posting OK, as a user picking that file would.
  ModalCloser closer([&](HWND dialog) {
    for (int field : {edt1, cmb13}) SetDlgItemTextW(dialog, field, save.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  executeItem(0);
  EXPECT_EQ(messages(), Texts{"選んだファイルを覚えました（一覧はbodout.txt）"});
  // Entry 1 of the control file: its marker, the path, the current number.
  const std::string control = folder.read("bodctl.dat");
  // The file must be at least 2864 bytes long before the fixed offsets 1, 15 and 304 are read.
  ASSERT_GE(control.size(), 2864u);
  EXPECT_EQ(control[1], 1);
  EXPECT_EQ(control.substr(304, utf8(save).size()), utf8(save));
  EXPECT_EQ(control[15], 1);
  EXPECT_NE(folder.read("bodout.txt").find(utf8(save)), std::string::npos);
}

}  // namespace
}  // namespace kirimine::testing
