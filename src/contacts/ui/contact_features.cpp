#include "contacts/ui/contact_features.h"

#include "app/client_app.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "cities/city_directory.h"
#include "contacts/address_book.h"
#include "contacts/ui/address_book_dialog.h"
#include "contacts/ui/message_window.h"
#include "main_window.h"

namespace ygz::ui {

ContactFeatures::ContactFeatures(ListingBoard& board, ClientApp& app)
    : poller_(app, board.MainDbPath(), [&board](int chat, int system) {
        // Until the window exists the messages are only stored.
        if (HWND window = board.WorkerWindow()) {
          PostMessageW(window, kMsgUnreadMessages, static_cast<WPARAM>(chat), static_cast<LPARAM>(system));
        }
      }) {
  for (int tab : {0, 1}) {
    board.Features().Connect(tab == 0 ? IDC_MESSAGES_A : IDC_MESSAGES_B, [&app, &board, tab](HWND owner) {
      MessageWindow window(app, board.MainDbPath(), tab);
      window.DoModal(owner);
    });
  }
  for (int command : {ID_BOARD_CONTACTS, ID_TOOL_CONTACTS}) {
    board.Features().Connect(command, [&app, &board](HWND owner) {
      AddressBookDialog dialog(app, board.MainDbPath());
      dialog.DoModal(owner);
    });
  }
  poller_.Start();
  // Nothing comes back to a window (the tasks are attached to none): the
  // book is in the database when the user opens it. The application
  // outlives the download: the end of the program waits for it
  // (WaitForBackgroundWork) before the application goes.
  download_.Run(
      "address book (25)",
      [&app, path = board.MainDbPath()] {
        (void)DownloadAddressBook(*app.NewRequestClient(), app.Session().Snapshot(), path,
                                  [&path](const std::string& code) { return CityNameForCode(path, code); });
      },
      [] {});
}

ContactFeatures::~ContactFeatures() { poller_.Stop(); }

std::unique_ptr<ContactFeatures> ConnectContactFeatures(ListingBoard& board, ClientApp& app) {
  return std::make_unique<ContactFeatures>(board, app);
}

}  // namespace ygz::ui
