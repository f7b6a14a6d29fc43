// The message window: demo writes to wang through the service, wang's
// poller stores it and wang's window shows and answers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "board_test_support.h"
#include "contacts/message_poller.h"
#include "contacts/ui/message_window.h"
#include "contacts_dialogs.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "store/store_files.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Returns each entry of a list box as UTF-8, in list order. An empty list gives an empty vector.
// The tests compare the conversation and system lists against these strings.
std::vector<std::string> Lines(HWND list) {
  std::vector<std::string> lines;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // The buffer is sized from LB_GETTEXTLEN, which counts characters without the terminating
    // null, so LB_GETTEXT fills it exactly.
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    lines.push_back(ygz::ui::Narrow(text));
  }
  return lines;
}

class MessageWindowTest : public ::testing::Test {
 protected:
  // If StartLoggedIn fails, ASSERT_NO_FATAL_FAILURE stops SetUp there, so the control request is
  // never sent to an environment that did not start.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    env_->Control("POST", "reset");
  }
  // The window goes first, then any background sends it started are waited for, then the
  // environment. The window and its tasks use env_'s App and MainDb, so they must not outlive it.
  void TearDown() override {
    window_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  // demo writes to wang (from a computer of its own), then this client
  // becomes wang and fetches.
  void DemoWritesToWang(const std::string& text) {
    // The session is still demo's here, so the snapshot makes the chat request go out as demo, to
    // user 10002, which is wang.
    ygz::UserSessionData demo = env_->App().Session().Snapshot();
    Json::Value reply;
    ASSERT_EQ(env_->App().NewRequestClient()->SendRequest(ygz::ChatSendRequest(demo, 10002, text), reply), 0);
    ygz::UserSessionData wang;
    wang.userName = "wang";
    wang.userPwd = "wang123";
    // From here on this client is wang: the session's credentials are replaced and Relogin must
    // succeed before the poller fetches.
    env_->App().Session().Replace(wang);
    ASSERT_EQ(env_->App().Relogin(), 0);
    // The callback records the chat and system counts of a fetch. The expected {1, 0} means one
    // chat message and no system message. Because notified_ starts at {-1, -1}, the assertion also
    // proves the callback ran.
    ygz::MessagePoller poller(env_->App(), env_->MainDb(), [this](int chat, int system) {
      notified_ = {chat, system};
    });
    poller.Fetch();
    ASSERT_EQ(notified_, (std::pair<int, int>{1, 0}));
  }
  // The tab is 0 for the chat partners and 1 for system messages. The window is created without an
  // owner and shown, so that dialogs and screenshots have a visible window.
  HWND Open(int tab) {
    window_ = std::make_unique<ygz::ui::MessageWindow>(env_->App(), env_->MainDb(), tab);
    HWND hwnd = window_->Create(nullptr);
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::MessageWindow> window_;
  std::pair<int, int> notified_{-1, -1};
};

TEST_F(MessageWindowTest, WangSeesDemosMessageWithItsApostropheAndAnswers) {
  ygz::ui::GdiplusSession gdiplus;
  // The apostrophe in the text checks that it survives the send, the store and the display
  // unchanged.
  ASSERT_NO_FATAL_FAILURE(DemoWritesToWang("你好'测试"));
  HWND window = Open(0);
  ASSERT_EQ(window_->Partners().size(), 1u);
  EXPECT_EQ(window_->Partners()[0].id, 10001);
  EXPECT_EQ(window_->Partners()[0].unread, 1);
  // Demo (10001) is the only partner, with the one fetched message unread, and is marked as an
  // outsider.
  EXPECT_TRUE(window_->Partners()[0].outsider);

  // DialogAnswerer answers the message boxes this window raises on this thread and keeps their
  // texts in order, so the two refusals below can be checked together.
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  // Nobody chosen yet, then nothing written.
  SetDlgItemTextW(window, IDC_MSG_COMPOSE, L"在");
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MSG_SEND, BN_CLICKED), 0);
  window_->SelectPartner(10001);
  SetDlgItemTextW(window, IDC_MSG_COMPOSE, L"");
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MSG_SEND, BN_CLICKED), 0);
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"没有选择发送对象", "不能发送空消息"}));

  // Selecting the partner loaded the conversation: two lines per message, the second being the
  // text indented by four spaces. Reading it also cleared the unread count.
  const std::vector<std::string> conversation = Lines(GetDlgItem(window, IDC_MSG_CONVERSATION));
  ASSERT_EQ(conversation.size(), 2u);
  EXPECT_EQ(conversation[1], "    你好'测试");
  EXPECT_EQ(window_->Partners()[0].unread, 0);

  SetDlgItemTextW(window, IDC_MSG_COMPOSE, L"收到，明天装车");
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MSG_SEND, BN_CLICKED), 0);
  // Sending is asynchronous, so the loop is pumped until the window reports that it is no longer
  // sending. Only then are the compose field and conversation final.
  ASSERT_TRUE(PumpUntil([&] { return !window_->Sending(); }));
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_MSG_COMPOSE)), "");
  const std::vector<std::string> after = Lines(GetDlgItem(window, IDC_MSG_CONVERSATION));
  // Four lines now: demo's message and wang's answer, two lines each.
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[3], "    收到，明天装车");
  // Both chat requests were recorded, demo's first and wang's second. The second carries wang's
  // name and demo's id as the target.
  const auto sent = env_->Requests("23");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["userName"].asString(), "wang");
  EXPECT_EQ(sent[1]["toUserId"].asInt64(), 10001);
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "message_window"));
}

TEST_F(MessageWindowTest, SystemTabCountsNewMessagesAndTheNoticeReloadsIt) {
  ygz::ui::GdiplusSession gdiplus;
  ASSERT_NO_FATAL_FAILURE(DemoWritesToWang("x"));
  HWND window = Open(1);
  // The chat message fetched before opening does not count as a system message, so the summary
  // starts at zero.
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_MSG_SUMMARY)), "当前共有 0 条消息，其中新消息 0 条");
  env_->Control("POST", "system-message", R"({"to": 0, "text": "系统维护：今晚22点"})");
  // A poller with no callback fetches and stores the new system message. The window learns of it
  // only through the message posted next.
  ygz::MessagePoller poller(env_->App(), env_->MainDb(), {});
  poller.Fetch();
  PostMessageW(window, WM_USER + 101, 0, 1);
  ASSERT_TRUE(PumpUntil([&] { return Lines(GetDlgItem(window, IDC_MSG_SYSTEM_LIST)).size() == 1; }));
  // The list entry shows the message text followed by 【运格栈】.
  EXPECT_EQ(Lines(GetDlgItem(window, IDC_MSG_SYSTEM_LIST))[0], "系统维护：今晚22点【运格栈】");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_MSG_SUMMARY)), "当前共有 1 条消息，其中新消息 1 条");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "message_window_system"));

  DialogAnswerer answers(GetCurrentThreadId(), {window});
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MSG_DELETE, BN_CLICKED), 0);
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"未选中要删除的消息"}));
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // After OK, the store of wang (10002) reports no unread system messages.
  EXPECT_EQ(ygz::MessageStore(env_->MainDb(), 10002).UnreadSystemCount(), 0);
}

}  // namespace
