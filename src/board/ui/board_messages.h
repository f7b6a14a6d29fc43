#pragma once

#include <windows.h>

namespace ygz::ui {

// Private messages of the main window (WM_USER = 0x400).
inline constexpr UINT kMsgShowPushed = WM_USER + 1;     // show the oldest pushed message not yet shown
inline constexpr UINT kMsgTray = WM_USER + 7;           // tray icon: lParam mouse message
inline constexpr UINT kMsgInsertListing = WM_USER + 8;  // wParam const ListingRecord*, lParam insert at top
inline constexpr UINT kMsgInsertSearch = WM_USER + 9;
inline constexpr UINT kMsgRedrawFeed = WM_USER + 10;
inline constexpr UINT kMsgRedrawSearch = WM_USER + 11;
inline constexpr UINT kMsgSearchTab = WM_USER + 13;
inline constexpr UINT kMsgPendingKeyword = WM_USER + 14;
inline constexpr UINT kMsgUnreadMessages = WM_USER + 101;  // wParam count A, lParam count B

// Ours: requests from worker threads that must run on the window's thread.
inline constexpr UINT kMsgArmReconnect = WM_USER + 200;   // wParam period in ms
inline constexpr UINT kMsgKillReconnect = WM_USER + 201;
inline constexpr UINT kMsgMarkDealt = WM_USER + 202;      // wParam const std::vector<std::int32_t>*
inline constexpr UINT kMsgSetFeedCount = WM_USER + 203;   // wParam const std::string* (UTF-8)
inline constexpr UINT kMsgInsertListings = WM_USER + 204;  // wParam const std::vector<ListingRecord>*, lParam at top
inline constexpr UINT kMsgNudgeSearch = WM_USER + 205;     // wParam tab, lParam const std::uint64_t* search id
inline constexpr UINT kMsgPollHandOver = WM_USER + 231;    // wParam const FeedPollHandOver*
inline constexpr UINT kMsgAfterFirstPaint = WM_USER + 230; // posted by OnInitDialog: start-up work not shown

// The system menu's extra item ("关于 ..."): a command number below
// 0xF000 with the low four bits clear, as system commands need.
inline constexpr UINT kSysAbout = 0x0010;

}  // namespace ygz::ui
