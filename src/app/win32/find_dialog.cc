/*
 * Runs a value search dialog: a first scan for a value of a chosen kind, narrowing scans by a
 * condition, and a watch list whose values can be set or copied as a snippet, all through search_.
 * Each button handler passes the boxes' texts and choices to one search_ call and gives the
 * returned status text to show, which also redraws both lists from search_'s rows and enables the
 * next-scan button only while a search exists. During runModal a timer calls refresh every 250 ms
 * so shown values follow their changes. Enter, Esc and Tab arrive as dialog messages and are
 * routed by focus.
 */
#include "app/win32/find_dialog.h"

#include <string>
#include <vector>

#include "app/win32/message_loop.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// Design position and size in 96-DPI pixels; the constructor rescales only the size.
constexpr DesignRect kDialogDesign{100, 60, 596, 672};
// Timer id, checked in WM_TIMER so that no other timer triggers a refresh.
constexpr UINT_PTR kRefreshTimer = 1;
// The values are read again this often while the dialog is open.
constexpr UINT kRefreshMilliseconds = 250;

std::vector<std::wstring> kindNames() {
  std::vector<std::wstring> names;
  // Names follow kOfferedKinds, so a drop-down index picks the same kind back.
  for (ValueType kind : kOfferedKinds) names.push_back(wideFromCp932(Bytes(nameOf(kind))));
  return names;
}

std::vector<std::wstring> conditionLabels() {
  std::vector<std::wstring> labels;
  // Labels follow kConditionWords, so the drop-down index is also the condition index nextScan
  // passes.
  for (const ConditionWord& word : kConditionWords) labels.push_back(wideFromCp932(word.label));
  return labels;
}

std::vector<ListView::Row> candidateCells(const std::vector<ValueRow>& rows) {
  std::vector<ListView::Row> cells;
  // Candidate columns are address, value now and value before; watch rows add kind and name.
  for (const ValueRow& r : rows) cells.push_back({wideFromCp932(r.address), wideFromCp932(r.now), wideFromCp932(r.before)});
  return cells;
}

std::vector<ListView::Row> watchCells(const std::vector<ValueRow>& rows) {
  std::vector<ListView::Row> cells;
  for (const ValueRow& r : rows)
    cells.push_back({wideFromCp932(r.address), wideFromCp932(r.kind), wideFromCp932(r.name), wideFromCp932(r.now)});
  return cells;
}

// Box text converted back to CP932 bytes, the form the search takes.
Bytes textOf(const Control& box) { return cp932FromWide(box.text()); }

// A row of a list as the search counts them: none chosen is past every row.
std::size_t rowOf(const ListView& list) {
  // -1 becomes the largest size_t, so with no row chosen the search gets an index past every row.
  return list.itemIndex() < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(list.itemIndex());
}

}  // namespace

FindDialog::FindDialog(HWND owner, ProcessService& processes, FileSystem& files, Clipboard& clipboard)
    : owner_(owner), clipboard_(clipboard), search_(processes, files) {
  createWindow(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME,
               wideFromCp932(msg::kFindDialogTitle), kDialogDesign.left, kDialogDesign.top, kDialogDesign.width,
               kDialogDesign.height, owner);
  int dpi = dpiOf(hwnd());
  if (dpi != kDesignDpi)
    SetWindowPos(hwnd(), nullptr, 0, 0, scaled(kDialogDesign.width, dpi), scaled(kDialogDesign.height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  createControls();
  // The game and kind held by search_ are shown in their boxes, and the status line starts with
  // its count text.
  gameBox.setText(wideFromCp932(search_.keptGame()));
  kindBox.setItemIndex(static_cast<int>(search_.searchedKindChoice()));
  show(search_.countText());
}

FindDialog::~FindDialog() { destroyWindow(); }

void FindDialog::createLabel(Label& label, const char* text) {
  // accessKey must be set before create, which is the only place it is read.
  label.accessKey = true;
  label.create(hwnd(), wideFromCp932(text));
}

void FindDialog::createControls() {
  // Created in tab order: each label's access key moves to the control after it.
  createLabel(gameLabel, msg::kFindGameLabel);
  gameBox.create(hwnd(), L"");
  createLabel(kindLabel, msg::kFindKindLabel);
  // The open list is tall enough for every offered kind.
  kindBox.create(hwnd(), kindNames(), static_cast<int>(kOfferedKinds.size()));
  createLabel(valueLabel, msg::kFindValueLabel);
  valueBox.create(hwnd(), L"");
  readOnlyToo.create(hwnd(), wideFromCp932(msg::kFindReadOnlyToo));
  everyAddress.create(hwnd(), wideFromCp932(msg::kFindEveryAddress));
  firstButton.create(hwnd(), wideFromCp932(msg::kFindFirstButton));
  createLabel(conditionLabel, msg::kFindConditionLabel);
  conditionBox.create(hwnd(), conditionLabels(), static_cast<int>(std::size(kConditionWords)));
  nextButton.create(hwnd(), wideFromCp932(msg::kFindNextButton));
  createLabel(candidatesLabel, msg::kFindCandidatesLabel);
  candidateList.create(hwnd(), {{wideFromCp932(msg::kFindAddressHead), 120},
                                {wideFromCp932(msg::kFindValueHead), 200},
                                {wideFromCp932(msg::kFindBeforeHead), 200}});
  createLabel(nameLabel, msg::kFindNameLabel);
  nameBox.create(hwnd(), L"");
  watchButton.create(hwnd(), wideFromCp932(msg::kFindWatchButton));
  createLabel(watchLabel, msg::kFindWatchListLabel);
  watchList.create(hwnd(), {{wideFromCp932(msg::kFindAddressHead), 110},
                            {wideFromCp932(msg::kFindKindHead), 60},
                            {wideFromCp932(msg::kFindNameHead), 170},
                            {wideFromCp932(msg::kFindValueHead), 190}});
  unwatchButton.create(hwnd(), wideFromCp932(msg::kFindUnwatchButton));
  createLabel(newValueLabel, msg::kFindNewValueLabel);
  newValueBox.create(hwnd(), L"");
  setButton.create(hwnd(), wideFromCp932(msg::kFindSetButton));
  snippetButton.create(hwnd(), wideFromCp932(msg::kFindSnippetButton));
  closeButton.create(hwnd(), wideFromCp932(msg::kCloseButton));
  // The status line keeps its design size instead of fitting its text, and SS_LEFTNOWORDWRAP keeps
  // it to one line.
  statusLine.autoSize = false;
  statusLine.create(hwnd(), L"", SS_SUNKEN | SS_LEFTNOWORDWRAP);

  firstButton.onClick = [this] { firstScan(); };
  nextButton.onClick = [this] { nextScan(); };
  watchButton.onClick = [this] { watchChosen(); };
  unwatchButton.onClick = [this] { unwatchChosen(); };
  setButton.onClick = [this] { setChosen(); };
  snippetButton.onClick = [this] { copyChosen(); };
  closeButton.onClick = [this] { close(); };
  // Delete in the watch list does what the unwatch button does.
  watchList.onKey = [this](WORD key) {
    if (key == VK_DELETE) unwatchChosen();
  };
}

void FindDialog::firstScan() {
  const int kind = kindBox.itemIndex();
  // With no kind chosen, the first offered kind is used.
  show(search_.firstScan(textOf(gameBox), kOfferedKinds[kind < 0 ? 0 : static_cast<std::size_t>(kind)],
                         textOf(valueBox), readOnlyToo.checked(), everyAddress.checked()));
}

void FindDialog::nextScan() {
  const int condition = conditionBox.itemIndex();
  // With no condition chosen, one past the last condition index is passed.
  show(search_.nextScan(condition < 0 ? std::size(kConditionWords) : static_cast<std::size_t>(condition),
                        textOf(valueBox)));
}

// Watches the chosen candidate under the name typed in the name box.
void FindDialog::watchChosen() { show(search_.watch(rowOf(candidateList), textOf(nameBox))); }

void FindDialog::unwatchChosen() { show(search_.unwatch(rowOf(watchList))); }

// Setting and copying act on the chosen watch row, not on a candidate.
void FindDialog::setChosen() { show(search_.setValue(rowOf(watchList), textOf(newValueBox))); }

void FindDialog::copyChosen() { show(search_.copySnippet(rowOf(watchList), clipboard_)); }

void FindDialog::show(const Bytes& status) {
  statusLine.setText(wideFromCp932(status));
  // Every search call ends here, so the lists are redrawn after each action as well as by the
  // timer.
  refresh();
}

void FindDialog::refresh() {
  candidateList.setRows(candidateCells(search_.candidateRows()));
  watchList.setRows(watchCells(search_.watchRows()));
  // A next scan needs an earlier search.
  EnableWindow(nextButton.hwnd(), search_.hasSearch());
}

// Enter in the value box scans: the first scan while there is no search, then
// the next one. Elsewhere it does what the box beside it is for; an Enter that
// ends an input method's conversion is the input method's.
void FindDialog::enterPressed() {
  HWND focused = GetFocus();
  // A pending conversion in any of the four edit boxes leaves the Enter to the input method.
  for (const EditBox* box : {&gameBox, &valueBox, &nameBox, &newValueBox})
    if (focused == box->hwnd() && box->composing()) return;
  // In the value box the scan is chosen by state: next while a search exists, first otherwise.
  if (focused == valueBox.hwnd()) return search_.hasSearch() ? nextScan() : firstScan();
  if (focused == gameBox.hwnd() || focused == kindBox.hwnd()) return firstScan();
  if (focused == conditionBox.hwnd()) return nextScan();
  if (focused == candidateList.hwnd() || focused == nameBox.hwnd()) return watchChosen();
  if (focused == newValueBox.hwnd()) return setChosen();
  // Any other focused push button is clicked, e.g. Close; focus anywhere else does nothing.
  if (Control* control = Control::of(focused); dynamic_cast<PushButton*>(control) != nullptr)
    SendMessageW(focused, BM_CLICK, 0, 0);
}

void FindDialog::moveFocus(WPARAM which, LPARAM byHandle) {
  // A nonzero LOWORD of lParam means wParam is the window handle; otherwise a nonzero wParam means
  // the previous tab stop and zero the next.
  HWND to = LOWORD(byHandle) ? reinterpret_cast<HWND>(which) : GetNextDlgTabItem(hwnd(), GetFocus(), which != 0);
  if (to == nullptr) return;
  SetFocus(to);
  // A box the focus comes to has its text chosen, so that typing replaces it.
  if (SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(to, EM_SETSEL, 0, -1);
}

void FindDialog::runModal() {
  open_ = true;
  // The timer lives only as long as the modal loop and is killed after it.
  SetTimer(hwnd(), kRefreshTimer, kRefreshMilliseconds, nullptr);
  // Focus starts in the game box while no game is kept, else in the value box.
  runModalLoop(hwnd(), owner_, search_.keptGame().empty() ? gameBox.hwnd() : valueBox.hwnd(), open_);
  KillTimer(hwnd(), kRefreshTimer);
  open_ = false;
}

void FindDialog::close() { SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

LRESULT FindDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Only the loop ends; the destructor destroys the window.
    case WM_CLOSE: open_ = false; return 0;
    case WM_TIMER:
      if (wParam == kRefreshTimer) refresh();
      return 0;
    case WM_NEXTDLGCTL: moveFocus(wParam, lParam); return 0;
    case WM_NOTIFY:
      // List view notifications are handed to their lists; any other goes to default handling.
      if (ListView::routeNotify(lParam)) return 0;
      break;
    case WM_COMMAND:
      // Enter and Esc in the dialog keys ask for IDOK and IDCANCEL.
      if (lParam == 0) {
        if (LOWORD(wParam) == IDOK) enterPressed();
        if (LOWORD(wParam) == IDCANCEL) close();
        // Key commands end here and never reach default handling.
        return 0;
      }
      // Commands from controls go on to default handling.
      break;
    default: break;
  }
  return handleDefault(message, wParam, lParam);
}

}  // namespace kirimine
