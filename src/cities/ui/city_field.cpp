/*
 * Subclasses an edit field of a form so that a click, or the focus arriving from a sibling
 * control, opens a CityPopup; the chosen city's name is then written into the field. The object's
 * pointer serves as both the subclass id and the reference data, which lets the static FieldProc
 * find its CityField.
 */
#include "cities/ui/city_field.h"

#include <commctrl.h>

#include "controls/ui/win_text.h"

namespace ygz::ui {

CityField::CityField(std::string mainDbPath, std::function<bool()> usable)
    : mainDbPath_(std::move(mainDbPath)), usable_(std::move(usable)) {}

CityField::~CityField() {
  popup_.reset();
  if (field_) RemoveWindowSubclass(field_, &FieldProc, reinterpret_cast<UINT_PTR>(this));
}

void CityField::Attach(HWND field) {
  field_ = field;
  SetWindowSubclass(field, &FieldProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

void CityField::Open() {
  // A new pop-up is made only once the previous one has Ended, so at most one is open.
  if (!field_ || (usable_ && !usable_()) || (popup_ && !popup_->Ended())) return;
  HWND field = field_;
  popup_ = std::make_unique<CityPopup>(mainDbPath_, field, [field](const PlaceChoice& city) {
    SetWindowTextUtf8(field, city.name);
  });
  if (HWND popup = popup_->Create(GetAncestor(field, GA_ROOT))) ShowWindow(popup, SW_SHOW);
}

LRESULT CALLBACK CityField::FieldProc(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                      DWORD_PTR self) {
  auto* city = reinterpret_cast<CityField*>(self);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(field, &FieldProc, id);
    // Clearing field_ here keeps the destructor from unhooking a window that is already destroyed.
    city->field_ = nullptr;
    return DefSubclassProc(field, message, wparam, lparam);
  }
  // Default processing runs first, so the click or the focus change has taken effect before the
  // pop-up opens.
  const LRESULT result = DefSubclassProc(field, message, wparam, lparam);
  if (message == WM_LBUTTONDOWN) {
    city->Open();
  } else if (message == WM_SETFOCUS) {
    // From another control of this form: the user moved here.
    const auto from = reinterpret_cast<HWND>(wparam);
    // For WM_SETFOCUS, wparam is the window that lost the focus. Only a different window under the
    // same top-level window counts.
    if (from && from != field && GetAncestor(from, GA_ROOT) == GetAncestor(field, GA_ROOT)) city->Open();
  }
  return result;
}

}  // namespace ygz::ui
