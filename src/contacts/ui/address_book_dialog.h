#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "contacts/address_book.h"
#include "cities/ui/city_field.h"
#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {


// "通讯录" (template 111): the user's contacts, a search over them, the
// chosen contact's details, and adding, changing ("编辑", "保存") and
// deleting through the service; each number can be dialled or copied, and
// the list saved as a CSV file. Every request runs off the window's thread;
// the local row follows only when the service agreed.
class AddressBookDialog final : public DialogBase {
 public:
  AddressBookDialog(ClientApp& app, std::string mainDbPath);
  ~AddressBookDialog() override;

  const std::vector<Contact>& Rows() const { return rows_; }
  void SelectRow(int row);
  std::int64_t Selected() const { return selectedId_; }
  bool Editing() const { return editing_; }
  bool Busy() const { return busy_; }
  // "拨打" and "复制" beside a number field (IDC_ADDR_MOBILE, IDC_ADDR_PHONE).
  void DialField(int field);
  void CopyField(int field);
  // "导出": the listed contacts as a CSV file.
  void Export();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Load();
  void ShowRows(bool leadingBlank);
  void OnDisplayInfo(LVITEMW& item) const;
  void Search();
  void ToggleEdit();
  void SetEditing(bool on);
  void ClearSelection();
  void Save();
  void Delete();
  void AddContact();
  void SetBusy(bool busy, const wchar_t* status);
  AddressBookStore Store() const;

  ClientApp& app_;
  std::string path_;
  std::vector<Contact> rows_;
  bool leadingBlank_ = true;
  int selectedRow_ = -1;
  std::int64_t selectedId_ = 0;
  bool editing_ = false;
  bool busy_ = false;
  CityField city_;
};

}  // namespace ygz::ui
