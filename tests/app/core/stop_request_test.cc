// The player's requests to stop a run, as both windows' busy indicators
// collect and ask them.
#include "app/core/stop_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

// One letter a request or an answer: s Esc or the stop button, c a close of
// the window, y and n a report that asks the waiting question answered yes or
// no, e the end of the run, r a new run.
void play(StopRequest& stops, const std::string& events, std::vector<std::string>& questions) {
  for (char e : events) {
    auto answer = [&](bool yes) {
      stops.askWaitingQuestion([&](const Bytes& question) {
        questions.push_back(cp932ToUtf8(question));
        return yes;
      });
    };
    switch (e) {
      case 's': stops.askToStop(); break;
      case 'c': stops.askToStopForClose(); break;
      case 'y': answer(true); break;
      case 'n': answer(false); break;
      case 'e': stops.runEnded(); break;
      case 'r': stops.reset(); break;
    }
  }
}

TEST(StopRequestTest, EachRequestAsksItsQuestionOnceAndTheAnswerDecides) {
  const std::string stop = "実行を中止しますか？";
  const std::string close = "実行中です。中止して閉じますか？";
  struct Case {
    const char* events;
    std::vector<std::string> questions;
    bool stopRequested, stopToClose;
  } cases[] = {
      {"", {}, false, false},
      {"y", {}, false, false},
      {"sy", {stop}, true, false},
      {"sn", {stop}, false, false},
      {"snn", {stop}, false, false},
      {"ssy", {stop}, true, false},
      {"cy", {close}, true, true},
      {"cn", {close}, false, false},
      {"scy", {close}, true, true},    // the close asks the larger question
      {"csy", {close}, true, true},    // a stop does not make it smaller
      {"sycy", {stop}, true, true},    // stopped already: closes without a word
      {"snsy", {stop, stop}, true, false},
      {"sey", {}, false, false},       // the run ended before the question
      {"syr", {stop}, false, false},   // a new run starts afresh
      {"cyry", {close}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    StopRequest stops;
    std::vector<std::string> questions;
    play(stops, c.events, questions);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(stops.stopRequested(), c.stopRequested);
    EXPECT_EQ(stops.stopToClose(), c.stopToClose);
  }
}

}  // namespace
}  // namespace kirimine::testing
