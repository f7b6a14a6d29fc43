#pragma once

#include <string>

#include <windows.h>

#include "contacts/address_book.h"

namespace ygz::ui {

// The nine detail fields both address book dialogs share; cityId is the
// dialog's own number of the city field.
Contact ReadContactFields(HWND dialog, int cityId);
void WriteContactFields(HWND dialog, int cityId, const Contact& contact);

// The checks of the dialogs, in their order: the message of the first that
// fails, or empty. The texts differ between adding and changing.
struct ContactCheckTexts {
  const wchar_t* name;
  const wchar_t* city;
  const wchar_t* mobile;
  bool cityLast;  // the add dialog checks the city after the e-mail
};
std::wstring CheckContact(const Contact& contact, const ContactCheckTexts& texts);

}  // namespace ygz::ui
