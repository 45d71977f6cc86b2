#include "app/win32/tform1.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/core/caption_lines.h"
#include "app/win32/program_commands.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

constexpr UINT kFormShowMessage = WM_APP + 1;
constexpr DesignRect kFormDesign{200, 111, 339, 288};
// Window sizes stay inside what the window system's coordinates hold.
constexpr int kLargestDesign = 32767;

std::vector<std::wstring> textLines(const Bytes& text) {
  std::vector<std::wstring> lines;
  for (const Bytes& line : captionLines(text)) lines.push_back(wideFromCp932(line));
  return lines;
}

// A design size scaled for `dpi`, kept between least and most.
int scaledWithin(int design, int dpi, int least, int most) {
  std::int64_t pixels = static_cast<std::int64_t>(design) * dpi / kDesignDpi;
  return static_cast<int>(std::clamp<std::int64_t>(pixels, least, std::max(least, most)));
}

}  // namespace

TForm1::TForm1(QP0& app, FileSystem& files, MessageSink& messages, BackupGuard& backups, ProcessService& processes,
               Clipboard& clipboard)
    : Button1({32, 16, 75, 25}, 12),
      RadioGroup1({32, 56, 265, 137}, 12),
      Button2({128, 16, 75, 25}, 12),
      Edit1({32, 216, 60, 29}, 21, true),
      Label1({112, 224, 63, 21}, 21, true),
      OpenDialog1(files, messages),
      BitBtn1({224, 16, 75, 25}, 12),
      files_(files),
      messages_(messages),
      backups_(backups),
      processes_(processes),
      clipboard_(clipboard),
      statusLine_({0, 0, 0, 0}, 12),
      stopButton_({0, 0, 0, 0}, 12),
      busy_(statusLine_, stopButton_),
      session_(app, messages, [this](const std::function<void()>& work) { busy_.run(work); }, &busy_.stops()) {
  session_.closeWindow = [this] { close(); };
  createWindow(nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, wideFromCp932(msg::kCaption), kFormDesign.left,
               kFormDesign.top, kFormDesign.width, kFormDesign.height);
  dpi_ = dpiOf(hwnd());
  if (dpi_ != kDesignDpi)
    SetWindowPos(hwnd(), nullptr, 0, 0, scaled(kFormDesign.width, dpi_), scaled(kFormDesign.height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  scroll_.create(hwnd());
  createControls();
  busy_.setWindow(hwnd());
  busy_.watchCloseButton(BitBtn1.hwnd());
  busy_.onCloseAsked = [this] { formClose(); };
  OpenDialog1.setOwner(hwnd());
  scroll_.update();
}

TForm1::~TForm1() { destroyWindow(); }

void TForm1::createControls() {
  HWND canvas = scroll_.canvas();
  // Created in tab order: the dialog keys follow the order of creation.
  Button1.create(canvas, wideFromCp932(msg::kExecuteButton));
  RadioGroup1.create(canvas, wideFromCp932(msg::kMenuGroupCaption));
  Button2.create(canvas, wideFromCp932(msg::kBackButton));
  Edit1.create(canvas, wideFromCp932(msg::kInputBoxText));
  Label1.create(canvas, wideFromCp932(msg::kResultLabelText));
  BitBtn1.create(canvas, wideFromCp932(msg::kCloseButton));
  Edit1.setTextColour(kGreen);
  Label1.setTextColour(kGreen);
  statusLine_.autoSize = false;
  statusLine_.create(hwnd(), L"", SS_SUNKEN | SS_LEFTNOWORDWRAP);
  ShowWindow(statusLine_.hwnd(), SW_HIDE);
  stopButton_.create(hwnd(), wideFromCp932(msg::kStopButton));
  ShowWindow(stopButton_.hwnd(), SW_HIDE);
  placeStatusLine();

  Button1.onClick = [this] { button1Click(); };
  Button2.onClick = [this] { button2Click(); };
  BitBtn1.onClick = [this] { close(); };
  RadioGroup1.onClick = [this] { radioGroup1Click(); };
}

void TForm1::placeControls(int dpi) {
  for (Control* c : std::initializer_list<Control*>{&Button1, &RadioGroup1, &Button2, &Edit1, &Label1, &BitBtn1,
                                                    &statusLine_, &stopButton_})
    c->place(dpi);
  placeStatusLine();
  scroll_.update();
}

// Along the bottom of the client area, over the controls; the stop button
// at its right end.
void TForm1::placeStatusLine() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  int h = scaled(statusLine_.font().pixels() + 8, dpi_);
  int w = scaled(48, dpi_);
  SetWindowPos(statusLine_.hwnd(), HWND_TOP, 0, client.bottom - h, client.right - w, h, SWP_NOACTIVATE);
  SetWindowPos(stopButton_.hwnd(), HWND_TOP, client.right - w, client.bottom - h, w, h, SWP_NOACTIVATE);
}

void TForm1::show() {
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
}

void TForm1::close() { SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Set-up runs once the window is on the screen, so that a start
      // program that closes it closes a shown window.
      if (wParam && !shown_) {
        shown_ = true;
        PostMessageW(hwnd(), kFormShowMessage, 0, 0);
      }
      break;
    case kFormShowMessage: formShow(); return 0;
    case WM_CLOSE: formClose(); return 0;
    case WM_SIZE:
      scroll_.update();
      placeStatusLine();
      return 0;
    case WM_HSCROLL: scroll_.scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: scroll_.scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_SETCURSOR:
      if (busy_.setCursor()) return TRUE;
      break;
    case WM_DPICHANGED: dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_COMMAND:
      // Enter and Esc in the dialog keys ask for IDOK and IDCANCEL. Enter
      // presses the focused push button, as Space does, and 実行 from the
      // input box; the window has no default or cancel button otherwise.
      if (lParam == 0) {
        if (LOWORD(wParam) == IDOK) pressFocusedButton();
        if (LOWORD(wParam) == kChangesCommand) openChangesDialog();
        if (LOWORD(wParam) == kFindCommand) openFindDialog();
        return 0;
      }
      break;
    case WM_CONTEXTMENU: showContextMenu(lParam); return 0;
    default: break;
  }
  return handleDefault(message, wParam, lParam);
}

// Enter in the input box presses 実行: a player who typed a number runs the
// item with it. An Enter that ends an input method's conversion is the input
// method's.
void TForm1::pressFocusedButton() {
  HWND focused = GetFocus();
  if (focused == Edit1.hwnd() && !Edit1.composing()) focused = Button1.hwnd();
  for (const PushButton* b : {&Button1, &Button2, &BitBtn1})
    if (b->hwnd() == focused) SendMessageW(focused, BM_CLICK, 0, 0);
}

// The menu's entries post their commands, as Ctrl+Z sends its own.
void TForm1::showContextMenu(LPARAM at) {
  if (session_.busy()) return;
  POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (where.x == -1 && where.y == -1) {  // from the keyboard: at the window's corner
    where = {0, 0};
    ClientToScreen(hwnd(), &where);
  }
  HMENU menu = CreatePopupMenu();
  std::wstring entry = wideFromCp932(msg::kChangesTitle) + L"...";
  AppendMenuW(menu, MF_STRING, kChangesCommand, entry.c_str());
  std::wstring find = wideFromCp932(msg::kFindDialogTitle) + L"...";
  AppendMenuW(menu, MF_STRING, kFindCommand, find.c_str());
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, where.x, where.y, 0, hwnd(), nullptr);
  DestroyMenu(menu);
}

// Not during a run: its changes are not all made yet.
void TForm1::openChangesDialog() {
  if (session_.busy() || changesDialog_ != nullptr || session_.finished()) return;
  ChangesDialog dialog(hwnd(), backups_, files_, messages_);
  struct Forget {
    ChangesDialog*& open;
    ~Forget() { open = nullptr; }
  } forget{changesDialog_};
  changesDialog_ = &dialog;
  dialog.runModal();
}

// Not during a run, as the changes dialog: the window takes no input then.
void TForm1::openFindDialog() {
  if (session_.busy() || findDialog_ != nullptr || changesDialog_ != nullptr || session_.finished()) return;
  FindDialog dialog(hwnd(), processes_, files_, clipboard_);
  struct Forget {
    FindDialog*& open;
    ~Forget() { open = nullptr; }
  } forget{findDialog_};
  findDialog_ = &dialog;
  dialog.runModal();
}

void TForm1::dpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  placeControls(dpi);
}

void TForm1::formShow() {
  const MenuSession::Opening opening = session_.startUp();
  if (opening == MenuSession::Opening::Skipped) return;
  if (opening == MenuSession::Opening::Close) close();
  if (onStartedUp) onStartedUp();
}

void TForm1::formClose() {
  if (session_.requestClose() == MenuSession::Closing::AfterRun) return;
  ShowWindow(hwnd(), SW_HIDE);
  if (onClosed) onClosed();
}

void TForm1::radioGroup1Click() { session_.select(RadioGroup1.itemIndex()); }

void TForm1::button1Click() {
  if (std::optional<Bytes> label = session_.execute(cp932FromWide(Edit1.text()))) {
    Label1.setText(wideFromCp932(*label));
    scroll_.update();
  }
}

void TForm1::button2Click() { session_.back(); }

// The menu engine's operations.

void TForm1::setGroupCaption(const Bytes& caption) { RadioGroup1.setTitle(wideFromCp932(caption)); }

bool TForm1::loadGroupItems(const Bytes& path) {
  Bytes text;
  if (!files_.readWholeFile(path, text)) return false;
  RadioGroup1.setItems(textLines(text));
  scroll_.update();
  return true;
}

void TForm1::setItemIndex(int index) { RadioGroup1.setItemIndex(index); }

void TForm1::setAutoScroll(bool on) { scroll_.setAutoScroll(on); }

// A window stays between the smallest size the window system allows and the
// work area of its monitor, whatever a layout record says.
void TForm1::setWindowSize(int height, int width) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  int w = scaledWithin(width, dpi_, GetSystemMetrics(SM_CXMINTRACK), work.right - work.left);
  int h = scaledWithin(height, dpi_, GetSystemMetrics(SM_CYMINTRACK), work.bottom - work.top);
  SetWindowPos(hwnd(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::setGroupHeight(int pixels) {
  DesignRect design = RadioGroup1.design();
  design.height = std::clamp(pixels, 0, kLargestDesign);
  RadioGroup1.setDesign(design);
  RadioGroup1.place(dpi_);
  scroll_.update();
}

// The whole text is selected, so that what the player types replaces it.
void TForm1::focusInputBox() {
  SetFocus(Edit1.hwnd());
  SendMessageW(Edit1.hwnd(), EM_SETSEL, 0, -1);
}

}  // namespace kirimine
