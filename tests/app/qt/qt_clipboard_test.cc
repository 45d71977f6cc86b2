// The find dialog's program lines reach the desktop's clipboard as the
// system's text: Japanese read back as it was put.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "app/qt/qt_clipboard.h"
#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

TEST(QtClipboardTest, JapaneseLinesAreReadBackAsTheSystemsText) {
  QApplication::clipboard()->clear();
  QtClipboard clipboard;
  EXPECT_TRUE(clipboard.putText(utf8ToCp932("rem 兵数を書き換える\nprc 霧峰記.EXE\n")));
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("rem 兵数を書き換える\nprc 霧峰記.EXE\n"));
}

}  // namespace
}  // namespace kirimine::testing
