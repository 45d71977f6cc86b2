// kirimine-demo-game as a child process of a test or a benchmark. It runs
// under a name of its own (a Windows path as a game under Wine shows,
// "C:\GAMES\<name>"), so that tests running side by side each find their own
// game by name. The including program defines KIRIMINE_DEMO_GAME, the path of
// the built game.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace demo {

// The records every demo game test starts from (UTF-8; the game keeps the
// names in Shift-JIS).
inline constexpr char kDemoRecords[] =
    "person 織田信長 48 95 1 12000\n"
    "person 豊臣秀吉 45 90 1 8000\n"
    "person 徳川家康 41 88 2 10000\n"
    "castle 清洲城 1 3000 5000\n"
    "castle 岡崎城 2 2000 4000\n";

// A name no other test uses at the same time.
inline std::string uniqueGameName(const std::string& stem) {
  static int counter = 0;
  return stem + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".EXE";
}

// How a game is started: the program and its arguments.
struct GameLaunch {
  std::string program;
  std::vector<std::string> argv;
};

class DemoGame {
 public:
  // With an image file the game maps it as Wine maps a Windows program.
  DemoGame(const std::string& name, const std::string& recordsFile, int scratchMib = 0,
           const std::string& imageFile = "")
      : DemoGame(nativeLaunch(name, recordsFile, scratchMib, imageFile)) {}

  explicit DemoGame(const GameLaunch& launch) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = launch.argv;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    bool spawned = posix_spawnp(&pid_, launch.program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    if (!spawned) pid_ = -1;
    ready_ = spawned && readUntil("\n").rfind("ready ", 0) == 0;
  }

  // The built Linux game under a Windows name.
  static GameLaunch nativeLaunch(const std::string& name, const std::string& recordsFile, int scratchMib = 0,
                                 const std::string& imageFile = "") {
    GameLaunch launch{KIRIMINE_DEMO_GAME,
                      {commandLineName(name), recordsFile, "--scratch-mib", std::to_string(scratchMib)}};
    if (!imageFile.empty()) launch.argv.insert(launch.argv.end(), {"--image", imageFile});
    return launch;
  }

  // The Windows game (an .exe) under Wine: `wine` becomes the game in the
  // same process, so pid() is the game's.
  static GameLaunch wineLaunch(const std::string& exe, const std::string& recordsFile) {
    return {"wine", {"wine", exe, recordsFile}};
  }
  ~DemoGame() { stop(); }
  DemoGame(const DemoGame&) = delete;
  DemoGame& operator=(const DemoGame&) = delete;

  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }

  // What the game prints about its records now, up to and with "end".
  std::string records() {
    if (write(toGame_, "\n", 1) != 1) return {};
    return readUntil("end\n");
  }

  // Sends a line as typed (its line end included), such as "set 10001024
  // 13000", and gives back the records the game prints after it.
  std::string recordsAfter(const std::string& line) {
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    return readUntil("end\n");
  }

  // Runs the game afresh in the same process (exec) under another name; true
  // when it is ready again.
  bool replaceProgram(const std::string& name) {
    std::string line = "exec " + commandLineName(name) + "\n";
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    return readUntil("\n").rfind("ready ", 0) == 0;
  }

  // Sends a line as typed (its line end included) and tells whether the game
  // then ended: its output closes within 10 s.
  bool endsAfter(const std::string& line) {
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    for (;;) {
      pollfd p{fromGame_, POLLIN, 0};
      char c;
      if (poll(&p, 1, 10000) != 1) return false;
      if (read(fromGame_, &c, 1) != 1) return true;
    }
  }

  // Ends the game but does not reap it: it stays a zombie until stop().
  void endWithoutReaping() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
  }

  // Ends the game and waits for it.
  void stop() {
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
    toGame_ = fromGame_ = -1;
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  static std::string commandLineName(const std::string& name) { return "C:\\GAMES\\" + name; }

  // Reads until the text ends with `mark`; gives up after 10 s of silence.
  std::string readUntil(const std::string& mark) {
    std::string text;
    while (text.size() < mark.size() || text.compare(text.size() - mark.size(), mark.size(), mark) != 0) {
      pollfd p{fromGame_, POLLIN, 0};
      char c;
      if (poll(&p, 1, 10000) != 1 || read(fromGame_, &c, 1) != 1) break;
      text += c;
    }
    return text;
  }

  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool ready_ = false;
};

}  // namespace demo
