/*
 * Drives QBMc, bound to a platform of recording fakes, as it opens and closes the input method for
 * the focused window. An editor already open is left alone, setImeMode closes it for modes 2 and 0
 * and opens it for 1, and each failing call shows its message.
 */
#include "app/core/qbmc.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// An input method whose calls can be made to fail.
class FailingInputMethod : public RecordingInputMethod {
 public:
  // Records the change through the recording base first, so the open state moves even when the
  // call is then reported as failed.
  bool setOpen(std::uintptr_t c, bool o) override {
    RecordingInputMethod::setOpen(c, o);
    return !failSet;
  }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return !failRelease; }
  bool failSet = false;
  bool failRelease = false;
};

class QBMcTest : public ::testing::Test {
 protected:
  QBMcTest() { mc.bindPlatform(platform); }
  RecordingSink sink;
  RecordingView view;
  FailingInputMethod ime;
  LinuxFileSystem files{"/"};
  Platform platform{sink, files, view, ime};
  QBMc mc;
};

TEST_F(QBMcTest, SwitchingOnAnOpenEditorChangesNothing) {
  ime.open = true;
  mc.setForFocus(true);
  EXPECT_EQ(ime.changes, 0);
  EXPECT_TRUE(sink.shown.empty());
}

TEST_F(QBMcTest, ModesOtherThanOneAndThreeSwitchTheSavedWindowOff) {
  mc.setForFocus(true);
  EXPECT_TRUE(ime.open);
  mc.setImeMode(2);
  EXPECT_FALSE(ime.open);
  mc.setImeMode(1);
  EXPECT_TRUE(ime.open);
  mc.setImeMode(0);
  EXPECT_FALSE(ime.open);
}

TEST_F(QBMcTest, FailuresShowTheirMessagesAndTheReleaseStillRuns) {
  ime.focused = 0;
  mc.setForFocus(true);
  EXPECT_EQ(sink.shown, std::vector<Bytes>{msg::kHwndGetError});
  sink.shown.clear();
  ime.focused = 5;
  // Each failing open or close is followed by its release, which fails too, so the messages run
  // open, release, close, release.
  ime.failSet = ime.failRelease = true;
  mc.setForFocus(true);
  ime.open = true;
  mc.setImeMode(2);
  EXPECT_EQ(sink.shown, (std::vector<Bytes>{msg::kImmOpenError, msg::kImmReleaseError, msg::kImmCloseError,
                                            msg::kImmReleaseError}));
}

}  // namespace
}  // namespace kirimine::testing
