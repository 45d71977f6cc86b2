// kirimine: the desktop data change program.
//   kirimine [FOLDER]                         the window, in FOLDER (default: here)
//   kirimine --screenshot FILE.png [FOLDER]   a picture of the window after start-up
//   kirimine --help | --version
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/qt/desktop.h"
#include "app/qt/qt_message_sink.h"
#include "app/qt/window_fonts.h"
#include "app/qt/window_image.h"
#include "platform/cp932.h"

namespace {

constexpr char kUsage[] =
    "usage: kirimine [FOLDER]\n"
    "       kirimine --screenshot FILE.png [FOLDER]\n"
    "       kirimine --help | --version\n";

// --help and --version answer before the application is made, so that they
// work with no display (the application ends the program without one).
bool answeredWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help") std::cout << kUsage;
    else if (word == "--version") std::cout << "kirimine " << KIRIMINE_VERSION << '\n';
    else continue;
    return true;
  }
  return false;
}

struct Options {
  QString folder = ".";
  QString screenshot;
  bool ok = true;
};

Options parse(QStringList args) {
  Options options;
  args.removeFirst();
  if (!args.isEmpty() && args.first() == "--screenshot") {
    if (args.size() < 2) options.ok = false;
    else options.screenshot = args[1];
    args.erase(args.begin(), args.begin() + std::min<qsizetype>(2, args.size()));
  }
  if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith("-"))) options.ok = false;
  if (!args.isEmpty()) options.folder = args.first();
  return options;
}

// A picture is taken with nobody at the screen: messages go to standard
// error instead of boxes that would wait for a click.
class ErrorStreamSink : public kirimine::MessageSink {
 public:
  void show(const kirimine::Bytes& text) override { std::cerr << "message: " << kirimine::cp932ToUtf8(text) << '\n'; }
};

}  // namespace

int main(int argc, char** argv) {
  if (answeredWithoutWindow(argc, argv)) return 0;
  QApplication application(argc, argv);
  QApplication::setApplicationName("kirimine");
  QApplication::setFont(kirimine::windowFont(12));
  Options options = parse(QApplication::arguments());
  if (!options.ok) {
    std::cerr << kUsage;
    return 2;
  }
  QFileInfo folder(options.folder);
  if (!folder.isDir()) {
    std::cerr << "kirimine: folder not found: " << options.folder.toStdString() << '\n';
    // A picture is taken with nobody at the screen to close a box.
    if (options.screenshot.isEmpty()) kirimine::showFolderMissing(options.folder);
    return 1;
  }

  ErrorStreamSink errorStream;
  bool picture = !options.screenshot.isEmpty();
  auto desktop = std::make_unique<kirimine::Desktop>(folder.canonicalFilePath().toStdString(),
                                                     picture ? &errorStream : nullptr);
  kirimine::TForm1& window = desktop->form1();
  int status = 0;
  if (picture) {
    // Nobody is at the screen to choose a game folder, and a picture is no
    // use of one to remember.
    window.session().gameFolders = nullptr;
    window.onStartedUp = [&] {
      if (!kirimine::saveWindowImage(window, options.screenshot)) {
        std::cerr << "kirimine: cannot write " << options.screenshot.toStdString() << '\n';
        status = 1;
      }
      window.close();
      QApplication::quit();
    };
  }
  window.show();
  int loop = QApplication::exec();
  return picture ? status : loop;
}
