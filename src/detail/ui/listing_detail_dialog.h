#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "board/listing_record.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// "详细信息" (template 130): the whole text of someone's listing, its
// publisher (contact, up to four numbers, user level, dealt or not) and
// what a reader does with it: report it, keep it among the favourites, add
// the publisher to the address book, leave a message or send an SMS, dial or
// copy one of the publisher's numbers. The
// text is shown in a plain edit control, so nothing in it is ever read as
// markup. Requests run off the window's thread.
class ListingDetailDialog final : public DialogBase {
 public:
  ListingDetailDialog(ClientApp& app, std::string mainDbPath, ListingRecord listing);
  ~ListingDetailDialog() override;

  // The actions, as the buttons run them (tests call them directly).
  void Report();
  void Keep();
  void AddPublisher();
  void LeaveMessage();
  void SendSms();
  // "拨打" and "复制" of the publisher's number shown in label index (0 to 3);
  // a click on the number offers both.
  void Dial(std::size_t index);
  void Copy(std::size_t index);
  bool Busy() const { return busy_; }
  const std::vector<std::string>& Numbers() const { return numbers_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void AddTooltip(HWND tips, int control, const wchar_t* text);
  void OfferNumber(std::size_t index);
  void Hover(HWND label);
  bool OwnListing() const;
  void Info(const std::wstring& text);

  ClientApp& app_;
  std::string path_;
  ListingRecord listing_;
  std::vector<std::string> numbers_;
  bool busy_ = false;
  HWND hovered_ = nullptr;
  OwnedFont plainFont_;
  OwnedFont hoverFont_;
  OwnedFont publisherFont_;
  OwnedBrush dealBrush_;
};

}  // namespace ygz::ui
