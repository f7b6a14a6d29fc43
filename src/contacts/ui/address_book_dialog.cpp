/*
 * Runs the address book window for the session's user. Load or Search fills rows_ from an
 * AddressBookStore, ShowRows gives the virtual list view the row count, and the view then asks
 * OnDisplayInfo for each visible text. Choosing a row re-reads that contact by id into the detail
 * fields, and SetEditing makes those fields writable. Save and Delete set busy_ and send their
 * request through Tasks() with copies of the session and contact. Their completion re-enables the
 * window, reports the ContactChange and, unless the service refused, clears the selection and
 * reloads from the store.
 */
#include "contacts/ui/address_book_dialog.h"

#include <commctrl.h>

#include "app/client_app.h"
#include "base/trim.h"
#include "cities/city_directory.h"
#include "contacts/ui/contact_add_dialog.h"
#include "contacts/ui/contact_fields.h"
#include "contacts/ui/phone_actions.h"
#include "contacts_dialogs.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/csv_export.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

// SetEditing switches all of these between read-only and writable together.
constexpr int kDetailFields[] = {IDC_ADDR_NAME,  IDC_ADDR_COMPANY, IDC_ADDR_MOBILE,  IDC_ADDR_PHONE, IDC_ADDR_EMAIL,
                                 IDC_ADDR_URL,   IDC_ADDR_CITY,    IDC_ADDR_ADDRESS, IDC_ADDR_OTHER};
constexpr int kButtons[] = {IDC_ADDR_ADD, IDC_ADDR_DELETE, IDC_ADDR_SEARCH, IDC_ADDR_SAVE, IDC_ADDR_EDIT};

void Info(HWND owner, const wchar_t* text) { BoardMessageBox(owner, text, L"提示", MB_OK, MB_ICONINFORMATION); }

// What the user is told of a change the service did or may have done.
const wchar_t* ChangeText(ContactChange change, const wchar_t* done) {
  // Done gives the caller's own text; Refused, and any value not listed, falls through to the
  // generic failure text.
  switch (change) {
    case ContactChange::Done: return done;
    case ContactChange::DoneNotStored: return L"服务器已完成操作，但本机通信录未能更新；下次启动时将从服务器重新读取。";
    case ContactChange::Reloaded: return L"服务器没有及时回应；通信录已按服务器重新读取，请查看操作是否完成。";
    case ContactChange::Unknown: return L"网络异常，无法确认操作是否完成；网络恢复后请重新打开通信录查看。";
    case ContactChange::Refused: break;
  }
  return L"失败！";
}

}  // namespace

// path_ is declared before city_, so it is already set when city_ receives it. The lambda returns
// the current editing_ whenever it is called, not a copy taken here.
AddressBookDialog::AddressBookDialog(ClientApp& app, std::string mainDbPath)
    : DialogBase(IDD_ADDRESS_BOOK), app_(app), path_(std::move(mainDbPath)), city_(path_, [this] { return editing_; }) {}

AddressBookDialog::~AddressBookDialog() { DestroyWindowNow(); }

AddressBookStore AddressBookDialog::Store() const {
  // A fresh store on each call, keyed by the user of the current session snapshot.
  return AddressBookStore(path_, static_cast<std::int64_t>(app_.Session().Snapshot().userID));
}

void AddressBookDialog::OnInit() {
  SetWindowTextW(Handle(), L"通讯录");
  city_.Attach(Item(IDC_ADDR_CITY));
  HWND list = Item(IDC_ADDR_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // The first column stays hidden: a list view cannot right-align or
  // indent its first column like the others.
  const std::pair<const wchar_t*, int> columns[] = {{L"", 0}, {L" 姓名", 65}, {L" 公司", 120}, {L" 手机", 110},
                                                    {L" 固定电话", 120}};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // Five columns, matching the five entries of texts in OnDisplayInfo; column 0 has width 0.
  for (int i = 0; i < 5; ++i) {
    column.pszText = const_cast<wchar_t*>(columns[i].first);
    column.cx = columns[i].second;
    ListView_InsertColumn(list, i, &column);
  }
  SetEditing(false);
  Load();
}

void AddressBookDialog::Load() {
  const auto contacts = Store().List();
  // On failure rows_ and the list keep what they showed before.
  if (!contacts) {
    Info(Handle(), L"数据库addressbook 没能打开");
    return;
  }
  rows_ = *contacts;
  ShowRows(true);
}

void AddressBookDialog::ShowRows(bool leadingBlank) {
  // A virtual list: the control asks for the texts of the rows it shows.
  leadingBlank_ = leadingBlank;
  HWND list = Item(IDC_ADDR_LIST);
  // The selection is dropped before the count changes, because old row indexes need not match the
  // new rows_.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(list, static_cast<int>(rows_.size()), 0);
  InvalidateRect(list, nullptr, TRUE);
  selectedRow_ = -1;
  selectedId_ = 0;
}

void AddressBookDialog::OnDisplayInfo(LVITEMW& item) const {
  if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || item.iItem >= static_cast<int>(rows_.size())) return;
  const Contact& c = rows_[static_cast<std::size_t>(item.iItem)];
  const std::string* texts[] = {nullptr, &c.name, &c.company, &c.mobile, &c.phone};
  // Column 0 and any unknown column get empty text, so the null entry of texts is never read.
  if (item.iSubItem <= 0 || item.iSubItem >= 5) {
    CopyListItemText(item, L"");
    return;
  }
  // The full list (ShowRows(true) from Load) puts a space before each text; search results do not.
  CopyListItemText(item, Widen((leadingBlank_ ? " " : "") + *texts[item.iSubItem]));
}

void AddressBookDialog::SelectRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  // The details come from the database by the row's id, not from the list's copy. On failure the
  // previous selection and fields stay.
  const std::optional<Contact> contact = Store().Find(rows_[static_cast<std::size_t>(row)].addressBookId);
  if (!contact) {
    Info(Handle(), L"数据库没有打开");
    return;
  }
  selectedRow_ = row;
  selectedId_ = contact->addressBookId;
  WriteContactFields(Handle(), IDC_ADDR_CITY, *contact);
  HWND list = Item(IDC_ADDR_LIST);
  // When the selection came from the list, the row is already selected. A direct call marks it,
  // and the change notification this raises is ignored because selectedRow_ already equals row.
  if (ListView_GetNextItem(list, -1, LVNI_SELECTED) != row) {
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void AddressBookDialog::ClearSelection() {
  selectedRow_ = -1;
  selectedId_ = 0;
  WriteContactFields(Handle(), IDC_ADDR_CITY, Contact{});
  ListView_SetItemState(Item(IDC_ADDR_LIST), -1, 0, LVIS_SELECTED);
}

void AddressBookDialog::Search() {
  const std::string text = Trim(GetWindowTextUtf8(Item(IDC_ADDR_SEARCH_TEXT)));
  // The details are emptied first. An empty search text shows the full list again.
  ClearSelection();
  if (text.empty()) {
    Load();
    return;
  }
  const auto found = Store().Search(text);
  if (!found) {
    Info(Handle(), L"数据库addressbook 没能打开");
    return;
  }
  rows_ = *found;
  ShowRows(false);
  if (rows_.empty()) Info(Handle(), L"没有搜索到相关信息");
}

void AddressBookDialog::SetEditing(bool on) {
  editing_ = on;
  for (int id : kDetailFields) SendMessageW(Item(id), EM_SETREADONLY, on ? FALSE : TRUE, 0);
  ShowWindow(Item(IDC_ADDR_SAVE), on ? SW_SHOW : SW_HIDE);
  CheckDlgButton(Handle(), IDC_ADDR_EDIT, on ? BST_CHECKED : BST_UNCHECKED);
}

void AddressBookDialog::ToggleEdit() {
  if (selectedRow_ < 0) {
    // With no row chosen, the edit check is cleared and editing stays off.
    CheckDlgButton(Handle(), IDC_ADDR_EDIT, BST_UNCHECKED);
    Info(Handle(), L"无可编辑的内容！");
    return;
  }
  SetEditing(!editing_);
}

void AddressBookDialog::SetBusy(bool busy, const wchar_t* status) {
  busy_ = busy;
  for (int id : kButtons) EnableWindow(Item(id), busy ? FALSE : TRUE);
  EnableWindow(Item(IDC_ADDR_LIST), busy ? FALSE : TRUE);
  SetDlgItemTextW(Handle(), IDC_ADDR_STATUS, status);
}

void AddressBookDialog::Save() {
  // A second Save while a request runs does nothing.
  if (busy_) return;
  if (!editing_) {
    Info(Handle(), L"不允许修改！");
    return;
  }
  // The stored contact supplies addressBookId and friendId, which the fields do not hold.
  const std::optional<Contact> stored = Store().Find(selectedId_);
  if (!stored) {
    Info(Handle(), L"数据库没有打开");
    return;
  }
  Contact contact = ReadContactFields(Handle(), IDC_ADDR_CITY);
  const std::wstring refused =
      CheckContact(contact, {L"姓名不能为空！", L"所在城市不能为空!", L"电话号码输入不正确!", false});
  if (!refused.empty()) {
    Info(Handle(), refused.c_str());
    return;
  }
  contact.addressBookId = stored->addressBookId;
  contact.friendId = stored->friendId;
  const UserSessionData session = app_.Session().Snapshot();
  // A city name with no known code sends an empty code.
  const std::string cityCode = CityCodeForName(path_, contact.city).value_or("");
  SetBusy(true, L"正在保存…");
  // The local rows follow what the service did on the worker, whether or
  // not this window is still open when it answers.
  Tasks().Run<ContactChange>("change contact (27)",
      [&app = app_, path = path_, session, contact, cityCode] {
        // The worker holds copies of the path, session, contact and city code and a reference to
        // the application, nothing of the dialog. ApplyContactChange gets callbacks that update
        // the local row and turn city codes into names.
        return ApplyContactChange(
            *app.NewRequestClient(), session, path, ChangeContactRequest(session, contact, cityCode),
            [&contact](const AddressBookStore& store) { return store.Update(contact); },
            [&path](const std::string& code) { return CityNameForCode(path, code); });
      },
      [this](ContactChange& change) {
        SetBusy(false, L"");
        SetEditing(false);
        // On refusal the fields keep the typed values, now read-only, and nothing is reloaded.
        // Every other outcome clears the selection and reloads, since the local rows may have
        // changed.
        if (change == ContactChange::Refused) {
          Info(Handle(), L"修改失败！！");
          return;
        }
        Info(Handle(), ChangeText(change, L"修改成功！！"));
        ClearSelection();
        Load();
      },
      ContactChange::Unknown);
}

void AddressBookDialog::Delete() {
  if (busy_) return;
  if (selectedRow_ < 0) {
    Info(Handle(), L"没有选择要删除的内容！");
    return;
  }
  if (BoardMessageBox(Handle(), L"您是否确认删除？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) return;
  const UserSessionData session = app_.Session().Snapshot();
  // The id is copied before the request starts, so the contact confirmed here is the one deleted.
  const std::int64_t id = selectedId_;
  SetBusy(true, L"正在删除…");
  Tasks().Run<ContactChange>("delete contact (28)",
      [&app = app_, path = path_, session, id] {
        return ApplyContactChange(
            *app.NewRequestClient(), session, path, DeleteContactRequest(session, id),
            [id](const AddressBookStore& store) { return store.Delete(id); },
            [&path](const std::string& code) { return CityNameForCode(path, code); });
      },
      [this](ContactChange& change) {
        SetBusy(false, L"");
        if (change == ContactChange::Refused) {
          Info(Handle(), L"删除失败！！");
          return;
        }
        // A refusal keeps the selection as it was. For Done nothing is shown; the other outcomes
        // are explained by ChangeText, whose empty text is never used.
        SetEditing(false);
        ClearSelection();
        if (change != ContactChange::Done) Info(Handle(), ChangeText(change, L""));
        Load();
      },
      ContactChange::Unknown);
}

void AddressBookDialog::AddContact() {
  if (busy_) return;
  ContactAddDialog dialog(app_, path_);
  // ContactAddDialog ends with 1 whenever the service took the contact, even if its local row
  // failed, so the list is reloaded then. Cancelling leaves the list as it is.
  if (dialog.DoModal(Handle()) == 1) {
    ClearSelection();
    Load();
  }
}

void AddressBookDialog::DialField(int field) { DialNumber(Handle(), GetWindowTextUtf8(Item(field))); }

void AddressBookDialog::CopyField(int field) {
  const std::string number = Trim(GetWindowTextUtf8(Item(field)));
  if (number.empty()) {
    Info(Handle(), L"没有可复制的号码。");
    return;
  }
  // The status line names the number only when the copy succeeded.
  if (CopyNumber(Handle(), number)) SetDlgItemTextW(Handle(), IDC_ADDR_STATUS, (L"已复制 " + Widen(number)).c_str());
}

void AddressBookDialog::Export() {
  CsvWriter csv({"姓名", "公司", "手机", "固定电话", "传真", "信箱", "网址", "所在城市", "详细地址", "备注"});
  // Downloaded fax, e-mail and web address end with a line feed.
  for (const Contact& c : rows_) {
    // rows_ is what the list shows, so after a search only the results are exported.
    csv.AddRow({Trim(c.name), Trim(c.company), Trim(c.mobile), Trim(c.phone), Trim(c.fax), Trim(c.email), Trim(c.url),
                Trim(c.city), Trim(c.address), Trim(c.other)});
  }
  ExportCsv(Handle(), "通讯录", csv, app_.Time().NowMs());
}

INT_PTR AddressBookDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_ADDR_LIST && header->code == LVN_GETDISPINFOW) {
        OnDisplayInfo(reinterpret_cast<NMLVDISPINFOW*>(lparam)->item);
        return TRUE;
      }
      if (header->idFrom == IDC_ADDR_LIST && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
        // Only a row newly becoming selected, other than the one already chosen, loads details.
        // Editing is switched off first, and the new contact's fields replace any unsaved edits.
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
            change->iItem != selectedRow_) {
          SetEditing(false);
          SelectRow(change->iItem);
        }
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_ADDR_ADD:
          AddContact();
          return TRUE;
        case IDC_ADDR_DELETE:
          Delete();
          return TRUE;
        case IDC_ADDR_SEARCH:
          Search();
          return TRUE;
        case IDC_ADDR_EDIT:
          ToggleEdit();
          return TRUE;
        case IDC_ADDR_SAVE:
          Save();
          return TRUE;
        case IDC_ADDR_DIAL_MOBILE:
          DialField(IDC_ADDR_MOBILE);
          return TRUE;
        case IDC_ADDR_DIAL_PHONE:
          DialField(IDC_ADDR_PHONE);
          return TRUE;
        case IDC_ADDR_COPY_MOBILE:
          CopyField(IDC_ADDR_MOBILE);
          return TRUE;
        case IDC_ADDR_COPY_PHONE:
          CopyField(IDC_ADDR_PHONE);
          return TRUE;
        case IDC_ADDR_EXPORT:
          Export();
          return TRUE;
        case IDOK:
        case IDC_ADDR_OK:
          // Enter in the search field searches instead of closing.
          if (GetFocus() == Item(IDC_ADDR_SEARCH_TEXT)) {
            Search();
            return TRUE;
          }
          End(IDOK);
          return TRUE;
        case IDCANCEL:
        case IDC_ADDR_CLOSE:
          // Cancel and the caption's close button also end with IDOK, as OK does.
          End(IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_ADDR_BAND, IDC_ADDR_CLOSE, L"通讯录");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
