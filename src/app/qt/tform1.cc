#include "app/qt/tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "app/core/caption_lines.h"
#include "app/qt/changes_dialog.h"
#include "app/qt/find_dialog.h"
#include "app/qt/sjis_text.h"
#include "app/qt/window_fonts.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

QStringList textLines(const Bytes& text) {
  QStringList lines;
  for (const Bytes& line : captionLines(text)) lines << fromSjis(line);
  return lines;
}

// Enter presses the focused button, as Space does.
QPushButton* makeButton(QWidget* parent, const char* sjisText, QRect geometry) {
  auto* b = new QPushButton(fromSjis(sjisText), parent);
  b->setGeometry(geometry);
  b->setAutoDefault(true);
  return b;
}

// Enter on the main keyboard or the keypad, without a modifier.
bool isEnter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Widget sizes stay inside what the window system can hold.
int boundedPixels(int pixels) { return std::clamp(pixels, 0, QWIDGETSIZE_MAX); }

}  // namespace

TForm1::TForm1(QP0& app, FileSystem& files, MessageSink& messages, BackupGuard& backups, ProcessService& processes,
               Clipboard& clipboard)
    : OpenDialog1(files, messages, this),
      files_(files),
      messages_(messages),
      backups_(backups),
      processes_(processes),
      clipboard_(clipboard),
      scroll_(new QScrollArea(this)),
      canvas_(new QWidget),
      statusLine_(new QLabel(this)),
      busy_(*this, *statusLine_),
      session_(app, messages, [this](const std::function<void()>& work) { busy_.run(work); }, &busy_.stops()) {
  session_.closeWindow = [this] { close(); };
  setWindowTitle(fromSjis(msg::kCaption));
  setFont(windowFont(12));
  move(200, 111);
  resize(339, 288);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area is no stop of its own in the tab order.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(canvas_);
  statusLine_->setAutoFillBackground(true);
  statusLine_->setFrameShape(QFrame::Panel);
  statusLine_->setFrameShadow(QFrame::Sunken);
  statusLine_->hide();
  createControls();
  createChangesAction();
  createFindAction();
  setTabOrders();
  fitCanvas();
}

void TForm1::createControls() {
  Button1 = makeButton(canvas_, msg::kExecuteButton, {32, 16, 75, 25});
  RadioGroup1 = new RadioGroup(canvas_);
  RadioGroup1->setGeometry(32, 56, 265, 137);
  RadioGroup1->setTitle(fromSjis(msg::kMenuGroupCaption));
  Button2 = makeButton(canvas_, msg::kBackButton, {128, 16, 75, 25});
  Edit1 = new QLineEdit(QString::fromLatin1(msg::kInputBoxText), canvas_);
  Edit1->setGeometry(32, 216, 60, 29);
  Label1 = new QLabel(QString::fromLatin1(msg::kResultLabelText), canvas_);
  Label1->move(112, 224);
  BitBtn1 = makeButton(canvas_, msg::kCloseButton, {224, 16, 75, 25});
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label1)}) {
    w->setFont(windowFont(21, true));
    setTextColour(*w, kGreen);
  }
  Label1->adjustSize();

  connect(Button1, &QPushButton::clicked, this, [this] { button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { button2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
  busy_.watchCloseButton(*BitBtn1);
  RadioGroup1->onClick = [this] { radioGroup1Click(); };
}

// One action behind both ways in, so that the window's design keeps its
// controls: no button or menu bar is added for it.
void TForm1::createChangesAction() {
  changesAction = new QAction(fromSjis(Bytes(msg::kChangesTitle) + "..."), this);
  changesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  changesAction->setShortcutContext(Qt::WindowShortcut);
  connect(changesAction, &QAction::triggered, this, [this] { showChanges(); });
  addAction(changesAction);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // The input box would take Ctrl+Z as its own undo; its Enter presses 実行.
  Edit1->installEventFilter(this);
}

// In the right-click menu only: finding a value is the menu author's work,
// not the player's, and needs no key of its own.
void TForm1::createFindAction() {
  findAction = new QAction(fromSjis(Bytes(msg::kFindDialogTitle) + "..."), this);
  connect(findAction, &QAction::triggered, this, [this] { showFind(); });
  addAction(findAction);
}

// Execute, the group's buttons, back, the input box, close.
void TForm1::setTabOrders() {
  QWidget* previous = Button1;
  for (int i = 0; i < RadioGroup1->count(); ++i) {
    QWidget::setTabOrder(previous, RadioGroup1->button(i));
    previous = RadioGroup1->button(i);
  }
  QWidget::setTabOrder(previous, Button2);
  QWidget::setTabOrder(Button2, Edit1);
  QWidget::setTabOrder(Edit1, BitBtn1);
}

// The scroll range reaches the right and bottom edges of the controls.
void TForm1::fitCanvas() {
  QRect extent = canvas_->childrenRect();
  canvas_->setMinimumSize(boundedPixels(extent.right() + 1), boundedPixels(extent.bottom() + 1));
}

void TForm1::setResultText(const QString& text) {
  Label1->setText(text);
  Label1->adjustSize();  // the label sizes itself to its text
  fitCanvas();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Runs once the window is on the screen, so that a start program that
  // closes it closes a shown window.
  QMetaObject::invokeMethod(this, [this] { formShow(); }, Qt::QueuedConnection);
}

void TForm1::formShow() {
  const MenuSession::Opening opening = session_.startUp();
  if (opening == MenuSession::Opening::Skipped) return;
  if (opening == MenuSession::Opening::Close) close();
  if (onStartedUp) onStartedUp();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (session_.requestClose() == MenuSession::Closing::AfterRun)
    event->ignore();
  else
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scroll_->setGeometry(rect());
  busy_.place();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Edit1) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Z)) {
    event->ignore();  // not the input box's: the shortcut goes to the changes action
    return true;
  }
  if (event->type() == QEvent::InputMethod)
    composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
  if (event->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent*>(event)) && !composing_) {
    button1Click();  // a player who typed a number runs the item with it
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::radioGroup1Click() { session_.select(RadioGroup1->itemIndex()); }

void TForm1::button1Click() {
  if (std::optional<Bytes> label = session_.execute(toSjis(Edit1->text()))) setResultText(fromSjis(*label));
}

void TForm1::button2Click() { session_.back(); }

void TForm1::showChanges() {
  if (session_.busy()) return;
  ChangesDialog dialog(backups_, files_, messages_, this);
  dialog.exec();
}

// Over the real files: the search and the watch list are the author's own,
// kept in the game folder as the command line keeps them, and no copy of
// them is wanted before they change.
void TForm1::showFind() {
  if (session_.busy()) return;
  FindDialog dialog(processes_, files_, clipboard_, this);
  dialog.exec();
}

// The menu engine's operations.

void TForm1::setGroupCaption(const Bytes& caption) { RadioGroup1->setTitle(fromSjis(caption)); }

bool TForm1::loadGroupItems(const Bytes& path) {
  Bytes text;
  if (!files_.readWholeFile(path, text)) return false;
  RadioGroup1->setItems(textLines(text));
  setTabOrders();
  return true;
}

void TForm1::setItemIndex(int index) { RadioGroup1->setItemIndex(index); }

void TForm1::setAutoScroll(bool on) {
  Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  scroll_->setHorizontalScrollBarPolicy(policy);
  scroll_->setVerticalScrollBarPolicy(policy);
}

// A window stays between the smallest size the window system allows and the
// screen, whatever a layout record says.
void TForm1::setWindowSize(int height, int width) {
  const QSize least(120, 40);
  QSize most = screen() != nullptr ? screen()->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  most = most.expandedTo(least);
  resize(std::clamp(width, least.width(), most.width()), std::clamp(height, least.height(), most.height()));
}

void TForm1::setGroupHeight(int pixels) {
  RadioGroup1->resize(RadioGroup1->width(), boundedPixels(pixels));
  fitCanvas();
}

// The whole text is selected, so that what the player types replaces it.
void TForm1::focusInputBox() {
  Edit1->setFocus();
  Edit1->selectAll();
}

}  // namespace kirimine
