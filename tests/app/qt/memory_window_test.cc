// The example's memory journey in the real window, offscreen: the menu items
// are clicked, the troops are typed into the input box and 実行 is pressed
// against a running demo game.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <memory>

#include "app/demo_game/launcher.h"
#include "app/qt/gui_fixture.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

constexpr std::uint32_t kTroopsOfTheFirstPerson = 0x10001024;

class MemoryWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    copyExampleInto(folder);
    // Its own game name, so that tests running side by side keep apart.
    for (const char* program : {"memfind", "memback"}) ASSERT_TRUE(nameTheGameIn(folder, program, name));
    game = std::make_unique<demo::DemoGame>(name, (folder.path() / "demo" / "records.txt").string());
    ASSERT_TRUE(game->ready());
  }
  void executeItem(int position) {
    click(form().RadioGroup1->button(position));
    click(form().Button1);
  }
  std::uint32_t troopsInTheGame() {
    unsigned char bytes[4] = {};
    int handle = processes.openMemory(static_cast<std::uint32_t>(game->pid()));
    if (handle < 0) return 0;
    processes.readMemory(handle, kTroopsOfTheFirstPerson, bytes, 4);
    processes.closeMemory(handle);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }

  std::string name = demo::uniqueGameName("KMW");
  std::unique_ptr<demo::DemoGame> game;
  LinuxProcessService processes;
};

TEST_F(MemoryWindowTest, TroopsTypedIntoTheInputBoxChangeTheRunningGame) {
  start();
  TForm1& f = form();
  executeItem(4);
  EXPECT_EQ(f.RadioGroup1->title().toStdString(), "デモゲームのメモリ");
  EXPECT_EQ(f.RadioGroup1->items(), (QStringList{"記録を探して写す", "兵数を五万にする", "写しを書き戻す",
                                                 "領域を調べる（一覧はlsout.txt）", "兵数を入力欄の値にする（写しの中）"}));
  EXPECT_EQ(f.RadioGroup1->height(), 5 * 17 + 20);
  executeItem(0);
  f.Edit1->clear();
  QTest::keyClicks(f.Edit1, "31000");
  executeItem(4);
  EXPECT_EQ(f.Label1->text().toStdString(), "織田信長");
  EXPECT_EQ(troopsInTheGame(), 12000u);  // only the copy has changed so far
  executeItem(2);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "記録の領域をmemの中へ写しました（一覧はlsout.txt）",
                            "写しの兵数を書き換えました。「写しを書き戻す」で反映します。書き換えた記録：1",
                            "写しをデモゲームへ書き戻しました",
                        }));
  EXPECT_EQ(troopsInTheGame(), 31000u);
  EXPECT_EQ(folder.read("mem/rg0.bin").substr(16 + 20, 4), std::string("\x18\x79\x00\x00", 4));
  std::string records = game->records();
  EXPECT_EQ(records.substr(0, records.find('\n')), "person 0 織田信長 age=48 ability=95 house=1 troops=31000");
}

}  // namespace
}  // namespace kirimine::testing
