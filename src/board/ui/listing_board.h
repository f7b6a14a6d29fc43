#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "board/display_settings.h"
#include "board/feed_sink.h"
#include "board/live_feed.h"
#include "board/restart_sequencer.h"
#include "board/ui/board_features.h"
#include "board/ui/board_layout.h"
#include "board/ui/board_skin.h"
#include "board/ui/board_timers.h"
#include "board/ui/board_tray.h"
#include "board/ui/html_list_ctrl.h"
#include "board/ui/html_scroll_list_ctrl.h"
#include "board/ui/net_error_notice.h"
#include "board/ui/tool_bar.h"
#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class BoardKeepAlive;

struct ListingBoardOptions {
  // Screen width for the tool bar's toolMax; 0 reads the screen.
  int screenWidth = 0;
  LiveFeedTiming feedTiming;
  // Start the feed's workers at start-up (tests that drive the feed by hand
  // switch them off).
  bool startWorkers = true;
};

// The main window (template 102): the live feed list, the tool bar, the
// region pane, the skinned caption and the tray icon. Owns the feed's worker
// threads, and coordinates the objects it holds: the layout, the skin, the
// timers, the tray and the keep-alive. Closing only hides it; the tray
// menu's exit command ends it.
//
// Start-up after login:  ygz::ui::ListingBoard board(app);  return board.Run();
class ListingBoard final : public DialogBase, public FeedSink {
 public:
  explicit ListingBoard(ClientApp& app, ListingBoardOptions options = {});
  ~ListingBoard() override;
  ListingBoard(const ListingBoard&) = delete;
  ListingBoard& operator=(const ListingBoard&) = delete;

  // Creates, shows and runs the window until the exit command has signed
  // out; returns 0 then (the caller ends the process).
  int Run();
  // Creates and shows the window without a loop of its own (tests drive it
  // with messages and PreTranslateMessage).
  HWND Create();
  bool Closed() const { return exited_; }

  // The keyboard rules, checked for every message before it is dispatched;
  // true when the message was swallowed.
  bool PreTranslateMessage(MSG& msg) override;

  // Operations offered to the other parts of the board.
  void ChangeCity(const std::string& names, const std::string& code);
  // The city pop-up's choice: its name and its code.
  void ApplyCityPick(const std::string& names, const std::string& code);
  void ApplySettings();
  void RebuildToolBar();
  // Where commands of features built later are connected (see BoardFeatures).
  BoardFeatures& Features() { return features_; }
  // Set while a listing detail is open: the feed holds its new rows back
  // and inserts them once it is cleared.
  void SetDetailOpen(bool open) { detailOpen_ = open; }
  bool DetailOpen() const { return detailOpen_; }
  // Set while the settings dialog saves: the feed holds its new rows back
  // and no older search rows are appended.
  void SetSettingsOpen(bool open) { settingsOpen_ = open; }
  bool SettingsOpen() const { return settingsOpen_; }
  // The offline notice's "已确认网络正常，重新连接": one re-login attempt now,
  // run as a restart so that it waits for one in progress and yields to exit.
  void ReconnectNow();

  // Where the keyword search attaches: a hook that sees every message first
  // (true: handled), and one that lays out the list area (client
  // coordinates) and returns the part left to the feed list.
  using MessageHook = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam)>;
  using ListAreaHook = BoardLayout::ListAreaHook;
  void SetSearchHooks(MessageHook messages, ListAreaHook layout) {
    searchMessages_ = std::move(messages);
    layout_.SetListAreaHook(std::move(layout));
  }
  // Where the weather beside the city label attaches: told after every
  // change of the label, and shown every message first (it only watches).
  void SetWeatherHooks(std::function<void()> cityChanged, MessageHook messages) {
    weatherCity_ = std::move(cityChanged);
    weatherMessages_ = std::move(messages);
  }
  // The window's own requests off its thread (results come back to it).
  BackgroundTasks& Work() { return Tasks(); }
  // The window as other threads may read it: null before it exists and
  // once it is going, so a worker posts only to a live window.
  HWND WorkerWindow() const { return window_.load(); }
  // Called inside the restarts of the feed (masks, hide dealt, filters,
  // display settings), not of a city change.
  void SetSearchRestart(std::function<void()> restart) { searchRestart_ = std::move(restart); }
  HTMLScrollListCtrl& SearchList(int tab) { return searchLists_.at(static_cast<std::size_t>(tab)); }
  void LayoutNow() { layout_.Apply(); }
  ClientApp& App() { return app_; }
  // Older search results may be appended: no restart, settings dialog or
  // paused feed.
  bool OlderSearchRowsAllowed() const { return !restartRunning_ && !settingsOpen_ && !feedPaused_; }

  // State, for the parts that read it and for tests.
  LiveFeed& Feed() { return *feed_; }
  HTMLListCtrl& FeedList() { return feedList_; }
  ToolBar& Tools() { return toolBar_; }
  NetErrorNotice& Notice() { return notice_; }
  BoardKeepAlive& KeepAlive() { return *keepAlive_; }
  const BoardTray& Tray() const { return tray_; }
  BoardTray& Tray() { return tray_; }
  const DisplaySettings& Display() const { return display_; }
  const std::string& CityLabel() const { return cityLabel_; }
  const std::string& MainDbPath() const { return mainDbPath_; }
  bool Mask() const { return mask_; }
  bool HideDealt() const { return hideDealt_; }
  bool Scroll() const { return scroll_; }
  int RegionPaneSide() const { return layout_.RegionPaneSide(); }
  bool RestartRunning() const { return restartRunning_; }

  // FeedSink
  void InsertListing(const ListingRecord& listing, bool atTop) override;
  void InsertListings(const std::vector<ListingRecord>& listings, bool atTop) override;
  void RedrawFeed() override;
  void ClearFeedList() override;
  void ResetFeedScroll() override;
  void SetFeedCountText(const std::string& text) override;
  void PostFeedRange(int range) override;
  void PostNewListings(int count) override;
  int FeedRowCount() override { return feedRows_; }
  bool MayInsertRows() override;
  void MarkDealt(const std::vector<std::int32_t>& ids) override;
  void HandOverPoll(const FeedPollHandOver& poll) override;
  void StorePushMessages(const Json::Value& pushMsg) override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // board_init.cpp
  void OnInitDialog();
  void OnAfterFirstPaint();
  void CreateLists();
  void FillHotRegions();
  void LoadDisplaySettings();
  // board_commands.cpp
  void OnCommand(int id, int code, HWND control);
  void OnNotify(const NMHDR& header);
  void OnLButtonDown(POINT at);
  // Buttons the tool bar has room for on this screen.
  int ToolMax() const;
  // board_feed_controls.cpp
  void SetFilter(const std::string& msgType);
  void ShowFilterButtons();
  void StepFontSize(int direction);
  void ApplyFontSize();
  void ToggleMask();
  void ToggleHideDealt();
  void SetRestartSet(bool enabled);
  // Runs body as a restart of its kind: one at a time, with the controls of
  // the restart set disabled meanwhile (see RestartSequencer).
  void Restart(const std::string& kind, std::function<void()> body);
  void WaitPump(int waitMs);
  void OnInsertListing(const ListingRecord& listing, bool atTop);
  void OnInsertListings(const std::vector<ListingRecord>& listings, bool atTop);
  void OnMarkDealt(const std::vector<std::int32_t>& ids);
  void OnPollHandOver(const FeedPollHandOver& poll);
  // board_city.cpp
  void SetCityLabel(const std::string& names);
  void OnRegionDoubleClick(int control);
  // board_relogin.cpp
  void OnReconnectDue();
  void StartRelogin();
  void OnRelogin(int result);
  // board_exit.cpp
  void OnExit();
  void ExitNow();
  bool ConfirmExit();
  void SignOut();
  void FinishExit();

  ClientApp& app_;
  ListingBoardOptions options_;
  std::string mainDbPath_;
  std::string cacheDbPath_;
  bool exited_ = false;

  std::unique_ptr<LiveFeed> feed_;
  HTMLListCtrl feedList_;
  std::array<HTMLScrollListCtrl, 5> searchLists_;
  HIMAGELIST rowImages_ = nullptr;  // destroyed with ImageList_Destroy
  ToolBar toolBar_;
  NetErrorNotice notice_;
  BoardTray tray_;
  BoardFeatures features_;
  std::unique_ptr<BoardKeepAlive> keepAlive_;
  BoardLayout layout_{*this, feedList_, searchLists_};
  BoardSkin skin_{*this, layout_, app_};
  BoardTimers timers_;
  MessageHook searchMessages_;
  std::function<void()> weatherCity_;
  MessageHook weatherMessages_;
  std::function<void()> searchRestart_;

  // Check boxes and display
  std::atomic<bool> scroll_{true};
  bool mask_ = false;
  bool hideDealt_ = false;
  std::string cityLabel_;
  DisplaySettings display_;

  // Threads' view of the window
  RestartSequencer restarts_;
  std::atomic<bool> restartRunning_{false};
  std::atomic<bool> feedPaused_{false};
  std::atomic<bool> detailOpen_{false};
  std::atomic<bool> settingsOpen_{false};
  std::atomic<int> feedRows_{0};
  std::atomic<HWND> window_{nullptr};
  bool reloginRunning_ = false;
};

}  // namespace ygz::ui
