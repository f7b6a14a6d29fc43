/*
 * Copies a contact's detail fields between a dialog's edit controls and a Contact, and checks a
 * filled-in contact. One table pairs each control id with its Contact member, so reading and
 * writing walk the same list; the city control's id comes from the caller. CheckContact runs the
 * checks in a fixed order and returns the message of the first one that fails.
 */
#include "contacts/ui/contact_fields.h"

#include "base/trim.h"
#include "contacts_dialogs.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

struct Field {
  int id;
  std::string Contact::*member;
};

// The eight fields both dialogs share; the city is handled apart because its control id differs
// between the dialogs.
constexpr Field kFields[] = {
    {IDC_ADDR_NAME, &Contact::name},     {IDC_ADDR_COMPANY, &Contact::company}, {IDC_ADDR_MOBILE, &Contact::mobile},
    {IDC_ADDR_PHONE, &Contact::phone},   {IDC_ADDR_EMAIL, &Contact::email},     {IDC_ADDR_URL, &Contact::url},
    {IDC_ADDR_ADDRESS, &Contact::address}, {IDC_ADDR_OTHER, &Contact::other},
};

}  // namespace

Contact ReadContactFields(HWND dialog, int cityId) {
  Contact contact;
  for (const Field& field : kFields) contact.*field.member = GetWindowTextUtf8(GetDlgItem(dialog, field.id));
  // Only the city is trimmed on reading; the other fields keep their blanks as typed.
  contact.city = Trim(GetWindowTextUtf8(GetDlgItem(dialog, cityId)));
  return contact;
}

void WriteContactFields(HWND dialog, int cityId, const Contact& contact) {
  for (const Field& field : kFields) SetWindowTextUtf8(GetDlgItem(dialog, field.id), contact.*field.member);
  SetWindowTextUtf8(GetDlgItem(dialog, cityId), contact.city);
}

std::wstring CheckContact(const Contact& contact, const ContactCheckTexts& texts) {
  if (Trim(contact.name).empty()) return texts.name;
  // cityLast picks where the city check runs, so only one of the two city checks can ever fire.
  if (!texts.cityLast && contact.city.empty()) return texts.city;
  // Counted in UTF-16 units and not trimmed: "13800000000" passes, while ten digits or a trailing
  // blank fail.
  if (Widen(contact.mobile).size() != 11) return texts.mobile;
  if (!IsEmailValid(contact.email)) return L"Email格式不正确！";
  if (texts.cityLast && contact.city.empty()) return texts.city;
  return {};
}

}  // namespace ygz::ui
