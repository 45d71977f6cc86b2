/*
 * Shows the files that BackupGuard lists as changed, the backup copies of the chosen file and a
 * report of the changes against the chosen copy, and restores a copy after a yes/no question. A
 * choice in fileList makes fileChosen load copies_, fill copyList and call copyChosen to fill the
 * report. restoreClicked asks, restores, shows the result through messages_ and reloads with
 * fileChosen. Copy numbers count from 1, with 0 meaning no copy is chosen, and they index copies_
 * as the number minus 1.
 */
#include "app/qt/changes_dialog.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "app/core/changes_review.h"
#include "app/qt/sjis_text.h"
#include "app/qt/window_fonts.h"
#include "fileio/change_view.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

// The fixed width of both lists, also counted in the dialog's width.
constexpr int kListWidth = 230;
constexpr int kDialogHeight = 440;
// The dialog's margins and the space between the lists and the text.
constexpr int kLayoutAllowance = 40;

QLabel* listLabel(const char* sjisText, QWidget* parent) { return new QLabel(fromSjis(sjisText), parent); }

}  // namespace

ChangesDialog::ChangesDialog(BackupGuard& backups, FileSystem& files, MessageSink& messages, QWidget* parent)
    : QDialog(parent), backups_(backups), files_(files), messages_(messages) {
  setWindowTitle(fromSjis(msg::kChangesTitle));
  setFont(windowFont(12));
  // Asks with a question box by default; a test can replace ask.
  ask = [this](const Bytes& question) { return askYesNo(question); };
  // The controls must exist before fitToChangeRows measures changeText's font and before rows are
  // added, because fileList's signal is connected in createControls.
  createControls();
  fitToChangeRows();
  for (const ChangedFile& file : backups_.changedFiles()) fileList->addItem(fromSjis(file.shown));
  if (fileList->count() > 0) {
    // Choosing row 0 runs fileChosen through the currentRowChanged connection.
    fileList->setCurrentRow(0);
  } else {
    changeText->setPlainText(fromSjis(msg::kNoChangedFiles));
  }
  // With no files, no copy is chosen, so restore stays off.
  restoreButton->setEnabled(chosenCopyNumber() > 0);
}

void ChangesDialog::createControls() {
  fileList = new QListWidget(this);
  copyList = new QListWidget(this);
  changeText = new QPlainTextEdit(this);
  changeText->setReadOnly(true);
  changeText->setLineWrapMode(QPlainTextEdit::NoWrap);
  changeText->setFont(fixedWindowFont(12));
  restoreButton = new QPushButton(fromSjis(msg::kRestoreButton), this);
  closeButton = new QPushButton(fromSjis(msg::kCloseButton), this);
  fileList->setFixedWidth(kListWidth);
  copyList->setFixedWidth(kListWidth);

  auto* lists = new QVBoxLayout;
  lists->addWidget(listLabel(msg::kChangedFilesLabel, this));
  lists->addWidget(fileList);
  lists->addWidget(listLabel(msg::kCopiesLabel, this));
  lists->addWidget(copyList);
  auto* top = new QHBoxLayout;
  top->addLayout(lists);
  // With a stretch of 1, the report takes whatever width the lists leave.
  top->addWidget(changeText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(restoreButton);
  buttons->addWidget(closeButton);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top, 1);
  whole->addLayout(buttons);

  connect(fileList, &QListWidget::currentRowChanged, this, [this] { fileChosen(); });
  connect(copyList, &QListWidget::currentRowChanged, this, [this] { copyChosen(); });
  connect(restoreButton, &QPushButton::clicked, this, [this] { restoreClicked(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Wide enough for a whole row where the screen allows, so that the old and
// the new bytes are seen side by side without scrolling.
void ChangesDialog::fitToChangeRows() {
  // Compares kChangeRowBytes zero bytes with as many 0x01 bytes, so every byte of the row differs,
  // and measures the first row of that view.
  const Bytes widestRow = viewChanges(Bytes(kChangeRowBytes, '\0'), Bytes(kChangeRowBytes, '\1')).rows.front();
  const int rowWidth = QFontMetrics(changeText->font()).horizontalAdvance(fromSjis(widestRow));
  const int textWidth = rowWidth + 2 * changeText->frameWidth() + changeText->verticalScrollBar()->sizeHint().width() +
                        2 * static_cast<int>(changeText->document()->documentMargin());
  // With a 600-pixel row, a 1-pixel frame, a 17-pixel scroll bar and a 4-pixel margin, the text
  // needs 627 pixels and the dialog asks for 897 by 440 before shrinking to the screen's free
  // area.
  QSize wanted(kListWidth + textWidth + kLayoutAllowance, kDialogHeight);
  // screen() can be null, and then the size is not bounded.
  if (screen() != nullptr) wanted = wanted.boundedTo(screen()->availableGeometry().size());
  resize(wanted);
}

void ChangesDialog::fileChosen() {
  const ChangedFile* file = chosenFile();
  copies_ = file != nullptr ? backups_.copies().of(file->path) : std::vector<BackupCopy>{};
  // Blocks copyList's signals while the list is rebuilt, so copyChosen runs just once, explicitly,
  // after copies_ is filled.
  const QSignalBlocker quiet(copyList);
  copyList->clear();
  for (std::size_t i = 0; i < copies_.size(); ++i)
    copyList->addItem(fromSjis(copyCaption(static_cast<int>(i) + 1, copies_[i])));
  if (!copies_.empty()) copyList->setCurrentRow(0);
  copyChosen();
}

void ChangesDialog::copyChosen() {
  const ChangedFile* file = chosenFile();
  const int n = chosenCopyNumber();
  restoreButton->setEnabled(n > 0);
  // With no file or no copy chosen, the report is cleared.
  if (file == nullptr || n == 0) {
    changeText->clear();
    return;
  }
  QStringList lines;
  for (const Bytes& line : changeReportLines(files_, *file, copies_[static_cast<std::size_t>(n - 1)]))
    lines.append(fromSjis(line));
  changeText->setPlainText(lines.join('\n'));
}

void ChangesDialog::restoreClicked() {
  const ChangedFile* chosen = chosenFile();
  const int n = chosenCopyNumber();
  if (chosen == nullptr || n == 0) return;
  // Copied so that the file stays valid even if the list that chosen points into changes during
  // the question or the restore.
  const ChangedFile file = *chosen;
  if (!ask(restoreQuestion(file, copies_[static_cast<std::size_t>(n - 1)]))) return;
  messages_.show(restoreCopy(backups_, file, n));
  // A restore keeps what the file held as the newest copy.
  fileChosen();
}

bool ChangesDialog::askYesNo(const Bytes& question) {
  QMessageBox box(QMessageBox::Question, fromSjis(msg::kMessageTitle), fromSjis(question),
                  QMessageBox::Yes | QMessageBox::No, this);
  // File names are shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

const ChangedFile* ChangesDialog::chosenFile() const {
  const std::vector<ChangedFile>& files = backups_.changedFiles();
  const int row = fileList->currentRow();
  // A row of -1 means no row is chosen; the pointer points into the vector held by backups_.
  return row >= 0 && row < static_cast<int>(files.size()) ? &files[static_cast<std::size_t>(row)] : nullptr;
}

int ChangesDialog::chosenCopyNumber() const {
  const int row = copyList->currentRow();
  // Row 0 is copy 1, and no row gives 0.
  return row >= 0 && row < static_cast<int>(copies_.size()) ? row + 1 : 0;
}

}  // namespace kirimine
