/*
 * Builds the find dialog's widgets, lays them out, wires their signals and keys, and passes each
 * action to the ValueSearch member, whose Shift-JIS status text goes to the status line. The
 * constructor calls createControls, layOut, connectControls and setTabOrders in that order,
 * because each later step uses the widget pointers the first one sets. After each action and on
 * each timer tick, refreshLists copies the search's rows into the two tree lists through showRows,
 * which reuses items so the chosen row survives. Enter and Delete are caught by an event filter
 * that looks up the watched widget in enterActions_.
 */
#include "app/qt/find_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "app/qt/sjis_text.h"
#include "app/qt/window_fonts.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

// Four times a second: a value the game changes is seen at once, and the
// reads of at most a hundred candidates cost next to nothing.
constexpr int kRefreshMs = 250;
// Every column of both lists starts this many pixels wide; the four watch columns take 480 of the
// 560 dialog width.
constexpr int kColumnWidth = 120;
// Room for both lists to show several rows each.
constexpr int kDialogWidth = 560;
// The wanted size; the constructor cuts it down to the screen's free area.
constexpr int kDialogHeight = 640;

// One column of a list: its head and the part of a row it shows.
struct Column {
  // A pointer to a ValueRow member, so one table gives both the header text and the cell text:
  // showRows reads row.*field for column c.
  const char* head;  // Shift-JIS
  Bytes ValueRow::*field;
};
// The order here is the column order of the list, left to right.
constexpr Column kCandidateColumns[] = {
    {msg::kFindAddressHead, &ValueRow::address},
    {msg::kFindValueHead, &ValueRow::now},
    {msg::kFindBeforeHead, &ValueRow::before},
};
constexpr Column kWatchColumns[] = {
    {msg::kFindAddressHead, &ValueRow::address},
    {msg::kFindKindHead, &ValueRow::kind},
    {msg::kFindNameHead, &ValueRow::name},
    {msg::kFindValueHead, &ValueRow::now},
};

// N is deduced from the array, so the column count always matches the table; no root decoration
// gives a flat list, and single selection gives chosenRow one row to answer.
template <std::size_t N>
QTreeWidget* makeList(const Column (&columns)[N], QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setColumnCount(static_cast<int>(N));
  QStringList heads;
  for (const Column& c : columns) heads << fromSjis(c.head);
  list->setHeaderLabels(heads);
  for (int i = 0; i < static_cast<int>(N); ++i) list->header()->resizeSection(i, kColumnWidth);
  return list;
}

// The rows' texts put into the list's items, which are added or taken away
// at the end only, so that the chosen row and the scroll place stay.
template <std::size_t N>
void showRows(QTreeWidget& list, const Column (&columns)[N], const std::vector<ValueRow>& rows) {
  // Example: with 5 items and 3 rows, items 4 and then 3 are deleted from the end and items 0 to 2
  // are rewritten, so a chosen row among them stays chosen.
  const int count = static_cast<int>(rows.size());
  while (list.topLevelItemCount() > count) delete list.takeTopLevelItem(list.topLevelItemCount() - 1);
  while (list.topLevelItemCount() < count) new QTreeWidgetItem(&list);
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    for (int c = 0; c < static_cast<int>(N); ++c) {
      const QString text = fromSjis(rows[static_cast<std::size_t>(i)].*columns[c].field);
      // Only a changed text is set, so a tick that reads the same value leaves the item untouched.
      if (item->text(c) != text) item->setText(c, text);
    }
  }
}

// A label whose mnemonic moves to `buddy`.
QLabel* labelFor(const char* sjisText, QWidget* buddy, QWidget* parent) {
  // The mnemonic marked in the text moves the focus to the buddy, which gives the Alt-and-letter
  // keys.
  auto* label = new QLabel(fromSjis(sjisText), parent);
  label->setBuddy(buddy);
  return label;
}

// The widgets side by side; the edit boxes take the width left.
QHBoxLayout* line(std::initializer_list<QWidget*> widgets) {
  auto* layout = new QHBoxLayout;
  // qobject_cast gives null for any widget that is not a line edit, so only edit boxes get stretch
  // 1 and the rest keep their own width.
  for (QWidget* w : widgets) layout->addWidget(w, qobject_cast<QLineEdit*>(w) != nullptr ? 1 : 0);
  return layout;
}

// The keypad bit is masked so the keypad's Enter counts; Enter with Shift, Ctrl or Alt is not
// taken, and the key goes on to default handling.
bool isEnter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

}  // namespace

FindDialog::FindDialog(ProcessService& processes, FileSystem& files, Clipboard& clipboard, QWidget* parent)
    : QDialog(parent), search_(processes, files), clipboard_(clipboard) {
  setWindowTitle(fromSjis(msg::kFindDialogTitle));
  setFont(windowFont(12));
  createControls();
  layOut();
  connectControls();
  setTabOrders();
  // Example: a free screen area of 1366 by 600 gives 560 by 600.
  QSize wanted(kDialogWidth, kDialogHeight);
  if (screen() != nullptr) wanted = wanted.boundedTo(screen()->availableGeometry().size());
  resize(wanted);
  // The kept search is shown at once, before the first tick: its game, kind, rows and count.
  gameBox->setText(fromSjis(search_.keptGame()));
  // The kind box's items are added in kOfferedKinds order, so an index in that array is the combo
  // index; firstScanClicked maps it back the same way.
  kindBox->setCurrentIndex(static_cast<int>(search_.searchedKindChoice()));
  showRows(*candidateList, kCandidateColumns, search_.candidateRows());
  showRows(*watchList, kWatchColumns, search_.watchRows());
  showStatus(search_.countText());
  // Started last, after the lists hold the kept rows.
  refreshTimer->start(kRefreshMs);
}

void FindDialog::createControls() {
  gameBox = new QLineEdit(this);
  kindBox = new QComboBox(this);
  for (ValueType kind : kOfferedKinds) {
    const std::string_view kindName = nameOf(kind);
    // A string_view need not end in a null, so its size is passed with its data.
    kindBox->addItem(QString::fromLatin1(kindName.data(), static_cast<qsizetype>(kindName.size())));
  }
  valueBox = new QLineEdit(this);
  readOnlyBox = new QCheckBox(fromSjis(msg::kFindReadOnlyToo), this);
  everyAddressBox = new QCheckBox(fromSjis(msg::kFindEveryAddress), this);
  firstButton = new QPushButton(fromSjis(msg::kFindFirstButton), this);
  conditionBox = new QComboBox(this);
  // The items follow kConditionWords order; nextScanClicked passes the combo index to the search
  // as that position.
  for (const ConditionWord& word : kConditionWords) conditionBox->addItem(fromSjis(word.label));
  nextButton = new QPushButton(fromSjis(msg::kFindNextButton), this);
  candidateList = makeList(kCandidateColumns, this);
  nameBox = new QLineEdit(this);
  watchButton = new QPushButton(fromSjis(msg::kFindWatchButton), this);
  watchList = makeList(kWatchColumns, this);
  unwatchButton = new QPushButton(fromSjis(msg::kFindUnwatchButton), this);
  newValueBox = new QLineEdit(this);
  setButton = new QPushButton(fromSjis(msg::kFindSetButton), this);
  snippetButton = new QPushButton(fromSjis(msg::kFindSnippetButton), this);
  statusLine = new QLabel(this);
  // Plain text, so a status that looks like markup is shown as typed.
  statusLine->setTextFormat(Qt::PlainText);
  statusLine->setFrameShape(QFrame::Panel);
  statusLine->setFrameShadow(QFrame::Sunken);
  statusLine->setWordWrap(true);
  closeButton = new QPushButton(fromSjis(msg::kCloseButton), this);
  // Parented to the dialog, so the ticks end when the dialog is destroyed.
  refreshTimer = new QTimer(this);
}

void FindDialog::layOut() {
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(line({labelFor(msg::kFindGameLabel, gameBox, this), gameBox}));
  whole->addLayout(line({labelFor(msg::kFindKindLabel, kindBox, this), kindBox,
                        labelFor(msg::kFindValueLabel, valueBox, this), valueBox}));
  QHBoxLayout* scan = line({readOnlyBox, everyAddressBox});
  scan->addStretch(1);
  scan->addWidget(firstButton);
  whole->addLayout(scan);
  QHBoxLayout* next = line({labelFor(msg::kFindConditionLabel, conditionBox, this), conditionBox, nextButton});
  next->addStretch(1);
  whole->addLayout(next);
  whole->addWidget(labelFor(msg::kFindCandidatesLabel, candidateList, this));
  whole->addWidget(candidateList, 1);
  whole->addLayout(line({labelFor(msg::kFindNameLabel, nameBox, this), nameBox, watchButton}));
  whole->addWidget(labelFor(msg::kFindWatchListLabel, watchList, this));
  whole->addWidget(watchList, 1);
  whole->addLayout(line({unwatchButton, labelFor(msg::kFindNewValueLabel, newValueBox, this), newValueBox, setButton,
                        snippetButton}));
  whole->addWidget(statusLine);
  // An empty row; the stretch pushes the close button to the right edge.
  QHBoxLayout* bottom = line({});
  bottom->addStretch(1);
  bottom->addWidget(closeButton);
  whole->addLayout(bottom);
}

void FindDialog::connectControls() {
  connect(firstButton, &QPushButton::clicked, this, [this] { firstScanClicked(); });
  connect(nextButton, &QPushButton::clicked, this, [this] { nextScanClicked(); });
  connect(watchButton, &QPushButton::clicked, this, [this] { watchClicked(); });
  connect(unwatchButton, &QPushButton::clicked, this, [this] { unwatchClicked(); });
  connect(setButton, &QPushButton::clicked, this, [this] { setClicked(); });
  connect(snippetButton, &QPushButton::clicked, this, [this] { snippetClicked(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { reject(); });
  connect(refreshTimer, &QTimer::timeout, this, [this] { refreshLists(); });
  // Enter in a box does what the box is filled in for, never what a
  // default button would do.
  enterActions_ = {
      {gameBox, [this] { firstScanClicked(); }},
      {kindBox, [this] { firstScanClicked(); }},
      {valueBox, [this] { scanFromValueBox(); }},
      {readOnlyBox, [this] { firstScanClicked(); }},
      {everyAddressBox, [this] { firstScanClicked(); }},
      {conditionBox, [this] { nextScanClicked(); }},
      {candidateList, [this] { watchClicked(); }},
      {nameBox, [this] { watchClicked(); }},
      {watchList, [this] { focusNewValueBox(); }},
      {newValueBox, [this] { setClicked(); }},
  };
  // Only these widgets are filtered; buttons keep their own Enter handling.
  for (const auto& entry : enterActions_) entry.first->installEventFilter(this);
}

void FindDialog::setTabOrders() {
  QWidget* const order[] = {gameBox,     kindBox,       valueBox,      readOnlyBox, everyAddressBox, firstButton,
                            conditionBox, nextButton,   candidateList, nameBox,     watchButton,     watchList,
                            unwatchButton, newValueBox, setButton,     snippetButton, closeButton};
  // Each pair is chained in turn, so Tab goes from each control to the next in this array.
  for (std::size_t i = 1; i < std::size(order); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
  // Anything other than a key press goes to the base filter unchanged.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto& key = *static_cast<QKeyEvent*>(event);
  // Delete without modifiers acts only in the watch list and is used up there.
  if (watched == watchList && key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
    unwatchClicked();
    return true;
  }
  if (!isEnter(key)) return QDialog::eventFilter(watched, event);
  // The first entry for the watched widget runs and the key is used up.
  for (const auto& [widget, action] : enterActions_) {
    if (widget != watched) continue;
    action();
    return true;
  }
  // Enter in a widget with no entry falls through to default handling.
  return QDialog::eventFilter(watched, event);
}

void FindDialog::firstScanClicked() {
  const ValueType kind = kOfferedKinds[static_cast<std::size_t>(kindBox->currentIndex())];
  showStatus(search_.firstScan(toSjis(gameBox->text()), kind, toSjis(valueBox->text()), readOnlyBox->isChecked(),
                               everyAddressBox->isChecked()));
  candidateList->clear();  // a new search: no candidate of the old one stays chosen
  refreshLists();
}

void FindDialog::nextScanClicked() {
  // The same value box serves as the value for the next scan's condition.
  showStatus(search_.nextScan(static_cast<std::size_t>(conditionBox->currentIndex()), toSjis(valueBox->text())));
  // The old candidates' items go, and refreshLists then makes fresh items from the narrowed rows.
  candidateList->clear();
  refreshLists();
}

void FindDialog::scanFromValueBox() {
  // While no search exists, Enter starts one; once one exists, Enter narrows it.
  if (search_.hasSearch())
    nextScanClicked();
  else
    firstScanClicked();
}

void FindDialog::watchClicked() {
  // With no candidate chosen, the row past the end goes to the search, which answers with its own
  // status.
  showStatus(search_.watch(static_cast<std::size_t>(chosenRow(*candidateList)), toSjis(nameBox->text())));
  refreshLists();
}

void FindDialog::unwatchClicked() {
  showStatus(search_.unwatch(static_cast<std::size_t>(chosenRow(*watchList))));
  refreshLists();
}

void FindDialog::setClicked() {
  showStatus(search_.setValue(static_cast<std::size_t>(chosenRow(*watchList)), toSjis(newValueBox->text())));
  refreshLists();
}

void FindDialog::snippetClicked() {
  // No refresh follows, because copying to the clipboard changes no value in the lists.
  showStatus(search_.copySnippet(static_cast<std::size_t>(chosenRow(*watchList)), clipboard_));
}

// Enter in the watch list only moves on; the value is written by Enter in the new-value box.
void FindDialog::focusNewValueBox() { newValueBox->setFocus(Qt::OtherFocusReason); }

void FindDialog::showStatus(const Bytes& status) {
  statusLine->setText(fromSjis(status));
  // Each action ends here, so the next-scan button follows the search's state after every call.
  nextButton->setEnabled(search_.hasSearch());
}

void FindDialog::refreshLists() {
  showRows(*candidateList, kCandidateColumns, search_.candidateRows());
  showRows(*watchList, kWatchColumns, search_.watchRows());
}

// No row chosen gives a row past the end, which the search answers with
// "choose one".
int FindDialog::chosenRow(const QTreeWidget& list) const {
  QTreeWidgetItem* item = list.currentItem();
  // indexOfTopLevelItem gives -1 for an item that is not top level, and that case is treated as no
  // choice. Example: with 3 rows and none chosen the result is 3.
  const int row = item != nullptr ? list.indexOfTopLevelItem(item) : -1;
  return row >= 0 ? row : list.topLevelItemCount();
}

}  // namespace kirimine
