/*
 * Builds the identity-card check window in code, switches between its two painted tabs and runs
 * each check and balance query as a task whose reply is applied back to the window. OnInitDialog
 * sizes the window and makes the fonts before CreateFields, which hands those fonts to the labels
 * and buttons. mode_ decides which fields and which of the two stacked buttons show, and RunCheck
 * captures it so ShowCheck can drop results for a tab that is no longer shown. checking_ and
 * SetBusy keep one check running at a time, and photo_ is reset at every tab change and check,
 * filled only from a name-and-number reply and drawn by Paint.
 */
#include "tools/ui/id_card_check_dialog.h"

#include <array>
#include <optional>

#include "app/client_app.h"
#include "base/http_url.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "tools_dialogs.h"

namespace ygz::ui {

namespace {

// Client size of the window; the caption band across the top is kBandHeight high, and the close
// button sits 40 pixels in from the right edge, reaching x 599.
constexpr int kWidth = 600;
constexpr int kHeight = 420;
constexpr int kBandHeight = 36;
// Painted tab rectangles, index 0 for the name-and-number tab and 1 for number-only; Paint picks
// the chosen one by comparing this index with mode_ as an int, and TabAt hit-tests the same areas.
constexpr RECT kTabs[] = {{20, 41, 141, 74}, {150, 41, 270, 74}};
// Where the photo is drawn; the frame control and the painted border use the same place, the
// border one pixel outside it on every side.
constexpr POINT kPhotoAt{370, 200};
constexpr SIZE kPhotoSize{120, 148};

// One created control, an EDIT when edit is set and a STATIC otherwise; entries without bothModes
// are hidden in the number-only tab.
struct Field {
  int id;
  bool edit;
  RECT rect;
  const wchar_t* text;
  bool bothModes;  // shown in the number-only mode too
};

// The fields at their pixel places: edits 150 wide and 30 high, labels
// beside them 10 pixels lower; the results start 20 pixels further down.
constexpr std::array<Field, 16> kFields{{
    {IDC_ID_CARD_NAME_LABEL, false, {70, 100, 150, 130}, L"姓名:", false},
    {IDC_ID_CARD_NAME, true, {150, 90, 300, 120}, L"", false},
    {IDC_ID_CARD_NUMBER_LABEL, false, {70, 140, 150, 170}, L"身份证号:", true},
    {IDC_ID_CARD_NUMBER, true, {150, 130, 300, 160}, L"", true},
    {IDC_ID_CARD_AGREE_LABEL, false, {70, 200, 150, 230}, L"是否一致:", false},
    {IDC_ID_CARD_AGREE, true, {150, 190, 300, 220}, L"", false},
    {IDC_ID_CARD_SEX_LABEL, false, {70, 240, 150, 270}, L"性别:", true},
    {IDC_ID_CARD_SEX, true, {150, 230, 300, 260}, L"", true},
    {IDC_ID_CARD_BIRTH_LABEL, false, {70, 280, 150, 310}, L"出生日期:", true},
    {IDC_ID_CARD_BIRTH, true, {150, 270, 300, 300}, L"", true},
    {IDC_ID_CARD_ADDRESS_LABEL, false, {70, 320, 150, 350}, L"发证地:", true},
    {IDC_ID_CARD_ADDRESS, true, {150, 310, 300, 340}, L"", true},
    {IDC_ID_CARD_KNOWN_NUMBER_LABEL, false, {70, 360, 150, 390}, L"身份证号:", true},
    {IDC_ID_CARD_KNOWN_NUMBER, true, {150, 350, 300, 380}, L"", true},
    {IDC_ID_CARD_BALANCE, false, {380, 95, 580, 110}, L"", false},
    {IDC_ID_CARD_PRICE, false, {380, 110, 580, 125}, L"查询一次5元。", false},
}};

// Cleared on every tab change: the two inputs here and the read-only result boxes below.
constexpr int kInputs[] = {IDC_ID_CARD_NAME, IDC_ID_CARD_NUMBER};
constexpr int kResults[] = {IDC_ID_CARD_AGREE, IDC_ID_CARD_SEX, IDC_ID_CARD_BIRTH, IDC_ID_CARD_ADDRESS,
                            IDC_ID_CARD_KNOWN_NUMBER};

}  // namespace

// Everything the check task hands back to the window; sent stays -1 until SendRequest returns, and
// any non-zero value makes ShowCheck report a network error and show nothing else.
struct IdCardCheckDialog::CheckOutcome {
  int sent = -1;
  IdCheckResult result;
  std::string photo;  // the picture file's bytes, empty when none came
};

IdCardCheckDialog::IdCardCheckDialog(ToolContext context)
    : DialogBase(IDD_ID_CARD_CHECK, DialogStyle{true, true}), context_(std::move(context)) {}

IdCardCheckDialog::~IdCardCheckDialog() { DestroyWindowNow(); }

bool IdCardCheckDialog::TabAt(POINT point, IdCheckKind& kind) {
  // Left edges exclusive, right edges inclusive for the first tab.
  if (point.y > 40 && point.y <= 74 && point.x > 20 && point.x <= 141) {
    kind = IdCheckKind::kNameAndNumber;
    return true;
  }
  // The second tab's right edge is exclusive, so a click at x 270 falls outside both tabs.
  if (point.y > 40 && point.y <= 74 && point.x > 150 && point.x < 270) {
    kind = IdCheckKind::kNumberOnly;
    return true;
  }
  return false;
}

void IdCardCheckDialog::OnInitDialog() {
  SetWindowTextW(Handle(), L"身份证查验");
  SetWindowPos(Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
  MoveWindow(Item(IDC_ID_CARD_TITLE), 0, 0, kWidth, kBandHeight, FALSE);
  MoveWindow(Item(IDC_TOOL_CLOSE), kWidth - 40, 1, 39, 27, FALSE);
  MoveWindow(Item(IDC_ID_CARD_PHOTO_FRAME), kPhotoAt.x, kPhotoAt.y, kPhotoSize.cx, kPhotoSize.cy, FALSE);
  // Both fonts are owned by the dialog and must outlive the controls given them through
  // WM_SETFONT, which does not copy a font.
  labelFont_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"宋体"));
  tabFont_.Reset(CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                             L"Microsoft YaHei"));
  CreateFields();
  CentreOverOwner();
  // The balance box starts empty and is filled when the balance task returns.
  RefreshBalance();
}

void IdCardCheckDialog::CreateFields() {
  // Edits get the dialog template's font; labels get labelFont_.
  HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const Field& field : kFields) {
    const RECT& r = field.rect;
    // Only the two inputs join the tab order and stay writable; every other edit is created
    // read-only.
    const bool input = field.id == IDC_ID_CARD_NAME || field.id == IDC_ID_CARD_NUMBER;
    HWND control;
    if (field.edit) {
      // Result fields are read-only, not disabled: their text stays readable and copyable.
      DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (input ? WS_TABSTOP : ES_READONLY);
      // Edits sit 3 pixels inside their rect at top and bottom: the name edit's {150, 90, 300,
      // 120} becomes a box at y 93, 150 wide and 24 high.
      control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", field.text, style, r.left, r.top + 3, r.right - r.left,
                                r.bottom - r.top - 6, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(field.id)),
                                instance, nullptr);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
    } else {
      control = CreateWindowExW(0, L"STATIC", field.text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(field.id)),
                                instance, nullptr);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_.Get()), FALSE);
    }
    // The name takes at most 30 characters and the number at most 18.
    if (field.id == IDC_ID_CARD_NAME) SendMessageW(control, EM_LIMITTEXT, 30, 0);
    if (field.id == IDC_ID_CARD_NUMBER) SendMessageW(control, EM_LIMITTEXT, 18, 0);
  }
  // Both buttons share one place, 200 by 55 at (380, 130); only the one for the current tab is
  // visible, and SelectTab swaps them.
  const struct {
    int id;
    const wchar_t* text;
    bool visible;
  } buttons[] = {{IDC_ID_CARD_CHECK_BOTH, L"开始查验", true}, {IDC_ID_CARD_CHECK_NUMBER, L"开始查验", false}};
  for (const auto& button : buttons) {
    HWND control = CreateWindowExW(0, L"BUTTON", button.text,
                                   WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON | (button.visible ? WS_VISIBLE : 0), 380,
                                   130, 200, 55, Handle(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(tabFont_.Get()), FALSE);
  }
  SetFocus(Item(IDC_ID_CARD_NAME));
}

void IdCardCheckDialog::SelectTab(IdCheckKind kind) {
  // Clicking the tab already chosen keeps the typed text and results; only a real change clears
  // them.
  if (kind == mode_) return;
  mode_ = kind;
  const bool both = kind == IdCheckKind::kNameAndNumber;
  // The number-only tab hides the name input, the agreement result, the balance and the price
  // line, the entries without bothModes.
  for (const Field& field : kFields)
    if (!field.bothModes) ShowWindow(Item(field.id), both ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_ID_CARD_CHECK_BOTH), both ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_ID_CARD_CHECK_NUMBER), both ? SW_HIDE : SW_SHOW);
  for (int id : kInputs) SetWindowTextW(Item(id), L"");
  for (int id : kResults) SetWindowTextW(Item(id), L"");
  // The old tab's photo is dropped and the whole window repainted, so the painted tabs and photo
  // frame follow the new mode.
  photo_ = PngImage();
  InvalidateRect(Handle(), nullptr, TRUE);
  SetFocus(Item(both ? IDC_ID_CARD_NAME : IDC_ID_CARD_NUMBER));
  // The balance box is only visible in the name-and-number tab, so it is only refreshed there.
  if (both) RefreshBalance();
}

void IdCardCheckDialog::Message(const std::wstring& text) { BoardMessageBox(Handle(), text, L"运格栈"); }

// Both buttons are disabled, not only the visible one, so a tab switch during a check cannot start
// another; only the current tab's button changes its label.
void IdCardCheckDialog::SetBusy(bool busy) {
  checking_ = busy;
  EnableWindow(Item(IDC_ID_CARD_CHECK_BOTH), !busy);
  EnableWindow(Item(IDC_ID_CARD_CHECK_NUMBER), !busy);
  SetWindowTextW(Item(mode_ == IdCheckKind::kNameAndNumber ? IDC_ID_CARD_CHECK_BOTH : IDC_ID_CARD_CHECK_NUMBER),
                 busy ? L"查验中…" : L"开始查验");
}

void IdCardCheckDialog::RefreshBalance() {
  // The session is copied first: the worker lambda gets its own copies of the name and password
  // and a reference to app, never this.
  const UserSessionData session = context_.app.Session().Snapshot();
  ClientApp& app = context_.app;
  struct Balance {
    int sent = -1;
    Json::Value reply;
  };
  Tasks().Run<Balance>("balance (22)",
      [&app, name = session.userName, pwd = session.userPwd] {
        Balance balance;
        balance.sent = app.NewRequestClient()->SendRequest(BalanceRequest(name, pwd), balance.reply);
        return balance;
      },
      [this](Balance& balance) {
        // A failed send shows the main window's network notice as topmost and leaves the previous
        // balance text in place.
        if (balance.sent != 0) {
          if (context_.showNetError) context_.showNetError(true);
          return;
        }
        SetWindowTextUtf8(Item(IDC_ID_CARD_BALANCE), BalanceText(balance.reply));
      });
}

void IdCardCheckDialog::RunCheck() {
  const IdCheckKind kind = mode_;
  const std::string name = GetWindowTextUtf8(Item(IDC_ID_CARD_NAME));
  const std::string number = GetWindowTextUtf8(Item(IDC_ID_CARD_NUMBER));
  // Empty input is reported before the busy check, so the message appears even while a check runs;
  // a number-only check needs no name.
  if (kind == IdCheckKind::kNameAndNumber && name.empty()) return Message(L"姓名不能为空!");
  if (number.empty()) return Message(L"身份证号不能为空!");
  if (checking_) return;
  // The photo belongs to the check that brought it; it goes with every new one.
  photo_ = PngImage();
  InvalidateRect(Handle(), nullptr, TRUE);
  SetBusy(true);
  const UserSessionData session = context_.app.Session().Snapshot();
  ClientApp& app = context_.app;
  // The request is built on the window's side from the typed values and a session snapshot; the
  // worker lambda gets its own copy.
  const Json::Value request = IdCheckRequest(kind, name, number, session.userName, session.userPwd);
  Tasks().Run<CheckOutcome>("identity check (19)",
      [&app, request, kind] {
        CheckOutcome outcome;
        Json::Value reply;
        outcome.sent = app.NewRequestClient()->SendRequest(request, reply);
        if (outcome.sent != 0) return outcome;
        outcome.result = ReadIdCheckResult(reply);
        const IdCheckResult& result = outcome.result;
        // The photo is only fetched for a name-and-number check that produced a comparison and
        // whose imgData is an http or https URL; any reply other than kHttpOk leaves photo empty
        // while the results still show.
        if (kind == IdCheckKind::kNameAndNumber && !result.compResult.empty() && IsHttpUrl(result.imgData)) {
          auto transport = CreateHttpTransport(app.Config().http, app.Log());
          std::string body;
          if (transport->Request("GET", result.imgData, std::nullopt, body) == kHttpOk) outcome.photo = std::move(body);
          transport->Close();
        }
        return outcome;
      },
      [this, kind](CheckOutcome& outcome) {
        SetBusy(false);
        ShowCheck(kind, outcome);
      });
}

void IdCardCheckDialog::ShowCheck(IdCheckKind kind, CheckOutcome& outcome) {
  if (outcome.sent != 0) {
    // Here the notice is shown without being made topmost.
    if (context_.showNetError) context_.showNetError(false);
    return;
  }
  const IdCheckResult& result = outcome.result;
  // For number-only a non-empty stateMsg ends the display; for name-and-number it is shown and the
  // results still follow as long as compResult is set.
  if (kind == IdCheckKind::kNumberOnly) {
    if (!result.stateMsg.empty()) return Message(Widen(result.stateMsg));
  } else {
    if (!result.stateMsg.empty()) Message(Widen(result.stateMsg));
    if (result.compResult.empty()) return;
  }
  if (mode_ != kind) return;  // the tab changed meanwhile: its boxes stay empty
  if (kind == IdCheckKind::kNameAndNumber) SetWindowTextUtf8(Item(IDC_ID_CARD_AGREE), result.compResult + " ");
  SetWindowTextUtf8(Item(IDC_ID_CARD_SEX), result.sex);
  SetWindowTextUtf8(Item(IDC_ID_CARD_BIRTH), result.birthDay);
  SetWindowTextUtf8(Item(IDC_ID_CARD_ADDRESS), result.address);
  SetWindowTextUtf8(Item(IDC_ID_CARD_KNOWN_NUMBER), result.cardId);
  if (kind == IdCheckKind::kNameAndNumber) {
    // LoadBytes decodes the fetched bytes; with none, Paint keeps drawing the placeholder text in
    // the frame.
    if (!outcome.photo.empty()) photo_.LoadBytes(outcome.photo);
    InvalidateRect(Handle(), nullptr, TRUE);
    // The balance is read again after every name-and-number result that reached the boxes.
    RefreshBalance();
  }
}

void IdCardCheckDialog::Paint() {
  PaintDc paint(Handle());
  RECT client;
  GetClientRect(Handle(), &client);
  // Draws into a memory DC of the client size and copies it at the end; when that buffer could not
  // be made, painting goes straight to the window DC.
  MemoryDc buffer(paint.Get(), client.right, client.bottom);
  HDC dc = buffer ? buffer.Dc() : paint.Get();
  FillRect(dc, &client, BackgroundBrush());
  // The tab strip: a line under both tabs, the chosen one joined to the page.
  RECT strip{0, 74, client.right, 75};
  // The line is one pixel high at y 74, the bottom edge of both tabs, and runs across the whole
  // client width.
  const OwnedBrush line(CreateSolidBrush(skin::kBandBottom));
  FillRect(dc, &strip, line.Get());
  const wchar_t* titles[] = {L"姓名+号码查验", L"号码查验"};
  for (int i = 0; i < 2; ++i) {
    const bool chosen = static_cast<int>(mode_) == i;
    RECT tab = kTabs[i];
    if (chosen) {
      FillGradient(dc, tab, skin::kBandTop, skin::kBandBottom);
    } else {
      // An unchosen tab is filled from 4 pixels below its top, so the chosen one stands taller and
      // meets the line with its gradient.
      const OwnedBrush fill(CreateSolidBrush(RGB(0xDC, 0xE6, 0xF2)));
      RECT inner{tab.left, tab.top + 4, tab.right, tab.bottom};
      FillRect(dc, &inner, fill.Get());
      tab = inner;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, chosen ? RGB(0xFF, 0xFF, 0xFF) : skin::kMutedText);
    ScopedSelect font(dc, tabFont_.Get());
    DrawTextW(dc, titles[i], -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (mode_ == IdCheckKind::kNameAndNumber) {
    // For the photo at (370, 200) sized 120 by 148 the frame is {369, 199, 491, 349}.
    RECT frame{kPhotoAt.x - 1, kPhotoAt.y - 1, kPhotoAt.x + kPhotoSize.cx + 1, kPhotoAt.y + kPhotoSize.cy + 1};
    const OwnedBrush border(CreateSolidBrush(RGB(0xB0, 0xBE, 0xC5)));
    FrameRect(dc, &frame, border.Get());
    if (photo_.Loaded()) {
      photo_.Draw(dc, kPhotoAt.x, kPhotoAt.y, kPhotoSize.cx, kPhotoSize.cy);
    } else {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, skin::kMutedText);
      ScopedSelect font(dc, labelFont_.Get());
      DrawTextW(dc, L"照片", -1, &frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  if (buffer) buffer.CopyAllTo(paint.Get());
}

INT_PTR IdCardCheckDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return FALSE;  // the focus is set
    case WM_PAINT:
      Paint();
      return TRUE;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing is skipped and no blank frame shows between
      // erase and paint.
      return Reply(1);
    case WM_LBUTTONDOWN: {
      // Coordinates go through short so points left of or above the client area stay negative
      // instead of becoming large positives.
      const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      IdCheckKind kind;
      if (TabAt(point, kind)) {
        SelectTab(kind);
        return TRUE;
      }
      return FALSE;  // the background moves the window
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      wchar_t name[8] = L"";
      GetClassNameW(reinterpret_cast<HWND>(lparam), name, 8);
      // Read-only edits send WM_CTLCOLORSTATIC rather than WM_CTLCOLOREDIT, so the class name
      // tells them apart from labels; eight characters are enough for "Edit".
      if (lstrcmpiW(name, L"Edit") == 0) {  // a read-only result field: dark on white, as the inputs
        SetTextColor(dc, skin::kText);
        SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      SetBkMode(dc, TRANSPARENT);
      // The balance line uses the link colour; other labels are transparent on the dialog
      // background.
      SetTextColor(dc, reinterpret_cast<HWND>(lparam) == Item(IDC_ID_CARD_BALANCE) ? skin::kLink : skin::kText);
      SetBkColor(dc, skin::kBackground);
      return reinterpret_cast<INT_PTR>(BackgroundBrush());
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        // Enter in either input sends IDOK and so starts the check of the current tab.
        case IDOK:
        case IDC_ID_CARD_CHECK_BOTH:
        case IDC_ID_CARD_CHECK_NUMBER:
          RunCheck();
          return TRUE;
        case IDCANCEL:
        case IDC_TOOL_CLOSE:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_ID_CARD_TITLE, IDC_TOOL_CLOSE, L"身份证查验", 20);
  }
  return FALSE;
}

}  // namespace ygz::ui
