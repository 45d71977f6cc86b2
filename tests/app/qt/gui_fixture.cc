#include "app/qt/gui_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include "platform/cp932.h"

namespace kirimine::testing {

void GuiTest::writeGame(const GameLists& lists) {
  folder.write("mntxt/mncinf.txt", utf8ToCp932(lists.cinf));
  folder.write("mntxt/mnninf.txt", utf8ToCp932(lists.ninf));
  folder.write("mntxt/mnpinf.txt", lists.pinf);
  folder.write("mntxt/mnsinf.txt", lists.sinf);
  folder.write("mntxt/mneinf.txt", lists.einf);
  folder.write("menutxt/.keep", "");
  writeProgram("p1", "sm ran|p1");
  writeProgram("p2", "sm ran|p2");
}

void GuiTest::writeProgram(const std::string& name, const std::string& plainUtf8) {
  folder.write("def/avt5" + name + ".def", storedForm(utf8ToCp932(plainUtf8)));
}

void GuiTest::createDesktop(bool modal) {
  const std::filesystem::path in = startFolder.empty() ? folder.path() : startFolder;
  desktop = std::make_unique<Desktop>(in.string(), modal ? nullptr : &sink);
  gameFolders = std::make_unique<GameFolderChoice>(desktop->files(), settings, folderDialog, sink);
  form().gameFolders = gameFolders.get();
}

void GuiTest::start(bool modal) {
  createDesktop(modal);
  form().show();
  ASSERT_TRUE(processUntil([&] { return form().startedUp(); }));
}

std::vector<std::string> GuiTest::messages() {
  std::vector<std::string> out;
  for (const Bytes& text : sink.shown) out.push_back(cp932ToUtf8(text));
  sink.shown.clear();
  return out;
}

bool processUntil(const std::function<bool()>& done) {
  for (int round = 0; round < 1000 && !done(); ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void click(QWidget* widget) {
  QPoint at = widget->rect().center();
  if (qobject_cast<QRadioButton*>(widget) != nullptr) at = QPoint(8, widget->height() / 2);
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

ModalCloser::ModalCloser(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (handle_) return handle_(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messageTexts << box->text();
      box->accept();
    }
  });
  timer_.start(5);
}

}  // namespace kirimine::testing
