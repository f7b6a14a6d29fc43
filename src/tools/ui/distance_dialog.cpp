/*
 * Looks up the distance between a start and a destination chosen with the place picker. A click on
 * either place field opens the picker anchored under that field, and the chosen names are written
 * into it. Query checks that both fields are filled, then sets querying_ and disables the button
 * while the lookup runs as a task. The completion callback clears querying_, re-enables the button
 * and shows the result. DistanceLookupWork builds the self-contained closure that the task runs.
 */
#include "tools/ui/distance_dialog.h"

#include "cities/ui/place_picker.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "tools/distance_lookup.h"

namespace ygz::ui {

DistanceDialog::DistanceDialog(ClientApp& app, std::string mainDbPath, std::function<void()> showOffline)
    : DialogBase(IDD_DISTANCE), app_(app), mainDbPath_(std::move(mainDbPath)), showOffline_(std::move(showOffline)) {}

DistanceDialog::~DistanceDialog() { DestroyWindowNow(); }

INT_PTR DistanceDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"里程查询");
      ApplyRoundedRegion(Handle());
      if (!app_.Online().Online() && showOffline_) showOffline_();
      return TRUE;
    case WM_DRAWITEM:
      // The caption drawer's bool is mapped to the TRUE/FALSE the dialog procedure returns.
      return DrawDialogCaption(lparam, IDC_DIST_TITLE, IDC_DIST_CLOSE, L"里程查询") ? TRUE : FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_DIST_QUERY:
          Query();
          return TRUE;
        case IDCANCEL:
        case IDC_DIST_CLOSE:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

bool DistanceDialog::PreTranslateMessage(MSG& msg) {
  // A click on a place field opens the place picker under it.
  if (msg.message == WM_LBUTTONDOWN) {
    // The click is taken here, before the edit control sees it. Returning true keeps the base
    // class from handling it.
    for (int id : {IDC_DIST_START, IDC_DIST_DESTINATION}) {
      if (msg.hwnd == Item(id)) {
        PickPlace(id);
        return true;
      }
    }
  }
  return DialogBase::PreTranslateMessage(msg);
}

void DistanceDialog::PickPlace(int fieldId) {
  RECT field{};
  GetWindowRect(Item(fieldId), &field);
  PlacePickerOptions options;
  options.kind = ChooserKind::Place;
  options.anchor = field;
  // A cancelled or empty pick leaves the field's text as it was.
  if (auto pick = PickPlaces(Handle(), mainDbPath_, options); pick && !pick->Empty()) SetPlace(fieldId, pick->NamesText());
}

void DistanceDialog::SetPlace(int fieldId, const std::string& names) { SetWindowTextUtf8(Item(fieldId), names); }

void DistanceDialog::Query() {
  // Query is public, so this flag guards against a second lookup even though the button is also
  // disabled.
  if (querying_) return;
  SetWindowTextW(Item(IDC_DIST_RESULT), L"");
  const std::string start = GetWindowTextUtf8(Item(IDC_DIST_START));
  const std::string destination = GetWindowTextUtf8(Item(IDC_DIST_DESTINATION));
  // The start is checked first: with both fields empty, only the start message is shown.
  const wchar_t* missing = start.empty() ? L"出发地不能空！" : destination.empty() ? L"目的地不能空！" : nullptr;
  if (missing) {
    BoardMessageBox(Handle(), missing, L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  querying_ = true;
  EnableWindow(Item(IDC_DIST_QUERY), FALSE);
  SetWindowTextW(Item(IDC_DIST_RESULT), L"正在查询…");
  Tasks().Run<std::string>("distance (11)",
      DistanceLookupWork(app_, mainDbPath_, start, destination),
      [this](std::string& distance) {
        querying_ = false;
        EnableWindow(Item(IDC_DIST_QUERY), TRUE);
        // An empty string from the lookup means no distance was found.
        SetWindowTextUtf8(Item(IDC_DIST_RESULT), distance.empty() ? "没有查询到距离信息!" : distance);
      });
}

std::function<std::string()> DistanceLookupWork(ClientApp& app, std::string mainDbPath, std::string start,
                                                std::string destination) {
  // The session snapshot is taken when the work is built, so later session changes do not reach
  // it. The strings are moved into the closure, but app is held by reference and must outlive the
  // work.
  return [&app, db = std::move(mainDbPath), session = app.Session().Snapshot(), start = std::move(start),
          destination = std::move(destination)] {
    // Each run makes its own client. The send callback holds that client by reference, which is
    // valid only while DistanceLookup runs.
    auto client = app.NewRequestClient();
    return DistanceLookup(db, session.userName, session.userPwd, start, destination,
                          [&client](const Json::Value& request, Json::Value& reply) {
                            return client->SendRequest(request, reply);
                          });
  };
}

}  // namespace ygz::ui
