/*
 * Runs the add-contact window. Add checks the typed fields, then sends the request through Tasks()
 * with copies of the session, contact and city code. When the reply state is 1, it inserts the
 * contact into the session user's AddressBookStore under the service's id. sending_ blocks further
 * OK clicks and closing until the completion resets it, reports the outcome and ends the dialog,
 * unless the add failed.
 */
#include "contacts/ui/contact_add_dialog.h"

#include "app/client_app.h"
#include "cities/city_directory.h"
#include "contacts/address_book.h"
#include "contacts/ui/contact_fields.h"
#include "contacts_dialogs.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

ContactAddDialog::ContactAddDialog(ClientApp& app, std::string mainDbPath)
    : DialogBase(IDD_CONTACT_ADD), app_(app), path_(std::move(mainDbPath)), city_(path_) {}

ContactAddDialog::~ContactAddDialog() { DestroyWindowNow(); }

void ContactAddDialog::Add() {
  if (sending_) return;
  Contact contact = ReadContactFields(Handle(), IDC_ADDR_ADD_CITY);
  const std::wstring refused = CheckContact(
      contact, {L"姓名不能为空！", L"所在城市不能为空", L"电话号码输入不为空或格式不正确", true});
  if (!refused.empty()) {
    BoardMessageBox(Handle(), refused, L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  const UserSessionData session = app_.Session().Snapshot();
  // A city name with no known code sends an empty code.
  const std::string cityCode = CityCodeForName(path_, contact.city).value_or("");
  sending_ = true;
  EnableWindow(Item(IDOK), FALSE);
  SetDlgItemTextW(Handle(), IDC_ADDR_STATUS, L"正在添加…");
  // The local row follows what the service did, on the worker: a window
  // closed meanwhile does not leave the two apart.
  Tasks().Run<ContactAdded>("add contact (27)",
      [&app = app_, path = path_, session, contact, cityCode]() mutable {
        const ContactReply reply =
            SendContactRequest(*app.NewRequestClient(), AddContactRequest(session, contact, cityCode));
        // Any state other than 1 counts as failure, and nothing is written locally.
        if (reply.state != 1) return ContactAdded::Failed;
        contact.addressBookId = reply.addressId;
        return AddressBookStore(path, static_cast<std::int64_t>(session.userID)).Insert(contact)
                   ? ContactAdded::Added
                   : ContactAdded::AddedNotStored;
      },
      [this](ContactAdded& added) {
        sending_ = false;
        SetDlgItemTextW(Handle(), IDC_ADDR_STATUS, L"");
        EnableWindow(Item(IDOK), TRUE);
        const wchar_t* text = added == ContactAdded::Added           ? L"添加成功！"
                              : added == ContactAdded::AddedNotStored ? kAddedNotStoredText
                                                                      : L"添加失败";
        BoardMessageBox(Handle(), text, L"提示", MB_OK, MB_ICONINFORMATION);
        // On failure the dialog stays open with the fields as typed, to be corrected or sent
        // again.
        if (added != ContactAdded::Failed) End(1);
      },
      ContactAdded::Failed);
}

INT_PTR ContactAddDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"添加联系人");
      city_.Attach(Item(IDC_ADDR_ADD_CITY));
      SetFocus(Item(IDC_ADDR_NAME));
      // Returns FALSE because focus was already put on the name field; TRUE would let the dialog
      // set its default focus instead.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          Add();
          return TRUE;
        case IDCANCEL:
        case IDC_ADDR_CLOSE:
          // Closing is ignored while the request is outstanding.
          if (!sending_) End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_ADDR_TITLE, IDC_ADDR_CLOSE, L"添加联系人");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
