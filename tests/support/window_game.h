// A small game folder for the tests of the main window's session, in the
// core and in both windows, and a sink that can act in the middle of a run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/test_app.h"

namespace kirimine::testing {

// The five menu lists of a small game: a top menu with a program, a
// sub-menu and an item under construction; the sub-menu with three items.
struct GameLists {
  std::string cinf = "0 0 Top\n1 2 Sub\n";
  std::string ninf =
      "run 0 0 1 0 p1\n"
      "sub 0 1 0 1 x\n"
      "building 0 2 9 0 x\n"
      "s0 1 0 1 0 p2\n"
      "s1 1 1 1 0 p2\n"
      "s2 1 2 1 0 p2\n";
  std::string pinf = "1 p1 p2 p1 d d d d d d d d d\n";
  std::string sinf = "0 1 300 400 3 1\n1 0 200 250 5 0\n";
  std::string einf = "0 start\n0 end\n";
};

// The lists (captions and names given as UTF-8), an empty menutxt folder,
// and the programs p1 and p2, which say "ran p1" and "ran p2".
void writeGame(const ScratchFolder& folder, const GameLists& lists = {});
// A plain program given as UTF-8, written as def/avt5NAME.def in stored form.
void writeGameProgram(const ScratchFolder& folder, const std::string& name, const std::string& plainUtf8);

// A sink that records, and can act while a message is shown (in the middle
// of the run that shows it).
class HookedSink : public RecordingSink {
 public:
  void show(const Bytes& text) override {
    RecordingSink::show(text);
    if (onShow) onShow(text);
  }
  std::function<void(const Bytes&)> onShow;
};

// The messages the sink has shown, as UTF-8, then forgets them.
std::vector<std::string> takeUtf8Messages(RecordingSink& sink);

}  // namespace kirimine::testing
