#pragma once

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "cities/ui/city_popup.h"

namespace ygz::ui {

// The city field of a form: a click in it, or the focus moved into it from
// another control of the form (Tab), opens the city pop-up below it, and the
// chosen city's name becomes its text. The focus coming back to it from
// another window (the pop-up itself, a message box) opens nothing.
class CityField {
 public:
  // usable: whether the form takes a city now (none: always).
  explicit CityField(std::string mainDbPath, std::function<bool()> usable = {});
  ~CityField();
  CityField(const CityField&) = delete;
  CityField& operator=(const CityField&) = delete;

  void Attach(HWND field);
  // Opens the pop-up unless one is open or the form takes no city now.
  void Open();

 private:
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                    DWORD_PTR self);

  std::string mainDbPath_;
  std::function<bool()> usable_;
  HWND field_ = nullptr;
  std::unique_ptr<CityPopup> popup_;
};

}  // namespace ygz::ui
