// ygz.exe as a process: single instance, first-start markers, cancelling the
// login and the start-up update check, against the service stand-in.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <sstream>

#include "app/client_version.h"
#include "base/ini_file.h"
#include "controls/ui/win_text.h"
#include "resource.h"
#include "store/settings_tables.h"
#include "store/sqlite_db.h"
#include "support/temp_dir.h"
#include "win/support/service_fixture.h"
#include "win/support/winsock_server.h"

namespace {

namespace fs = std::filesystem;

// Polls done every 50 ms on the calling thread, without pumping messages. Returns false once
// timeoutMs has passed with done still false.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(50);
  }
  return true;
}

// Search state for MatchWindow: the process id and exact title wanted, and the first window found.
struct FoundWindow {
  DWORD pid;
  std::wstring title;
  HWND window = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<FoundWindow*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  // GetWindowTextW cuts titles at 255 characters, so a longer title cannot match.
  if (pid == found.pid && IsWindowVisible(window) && found.title == title) {
    found.window = window;
    // Returning FALSE ends EnumWindows at the first match.
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of process pid whose title is exactly title, or null.
HWND TopWindow(DWORD pid, const wchar_t* title) {
  FoundWindow found{pid, title};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// The text of a message box (its static control).
std::string MessageBoxText(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t cls[32] = {};
        GetClassNameW(child, cls, 32);
        // Joins the texts of every non-empty Static child, in the order EnumChildWindows gives
        // them.
        if (std::wstring(cls) == L"Static" && GetWindowTextLengthW(child) > 0)
          *reinterpret_cast<std::string*>(data) += ygz::ui::GetWindowTextUtf8(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// Owns one started client process. The destructor kills it if it is still running and closes both
// handles, so a test that stops early leaves no client behind.
class ClientProcess {
 public:
  ~ClientProcess() {
    if (info_.hProcess) {
      if (Running()) TerminateProcess(info_.hProcess, 1);
      CloseHandle(info_.hProcess);
      CloseHandle(info_.hThread);
    }
  }
  bool Start(const fs::path& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command-line buffer, hence a mutable std::wstring. The
    // quotes keep a path with spaces as one argument.
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    // The working directory is the exe's folder, where SetUp writes ygz.ini.
    return CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          exe.parent_path().c_str(), &startup, &info_);
  }
  DWORD Pid() const { return info_.dwProcessId; }
  // A zero wait only polls the process handle: WAIT_TIMEOUT means it has not exited yet.
  bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  bool WaitExit(int timeoutMs = 20000) const { return WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

 private:
  PROCESS_INFORMATION info_{};
};

// Each test runs its own copy of ygz.exe in an app folder. The ygz.ini beside it points the
// service, update and web addresses at the fixture, and the install and marker folders into the
// temp directory.
class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Ready()) << "no ygz-service fixture";
    service_.Reset();
    app_ = dir_ / "app";
    install_ = dir_ / "install";
    markers_ = dir_ / "markers";
    fs::create_directories(app_);
    fs::create_directories(markers_);
    fs::copy_file(fs::path(ygz::test::WinePath(std::string(YGZ_BINARY_DIR) + "/src/main/ygz.exe")), app_ / "ygz.exe");
    std::ofstream ini(app_ / "ygz.ini");
    // The ini is written with CRLF line ends.
    ini << "[service]\r\nServiceUrl=" << service_.BaseUrl() << "\r\nUpdateUrl=" << service_.BaseUrl()
        << "\r\nWebUrl=" << service_.BaseUrl() << "\r\n[paths]\r\nInstallFolder=" << ygz::ui::Narrow(install_.wstring())
        << "\r\nMarkerFolder=" << ygz::ui::Narrow(markers_.wstring()) << "\r\n";
  }

  // Waits for the process's visible window with this title and gives up early if the process ends.
  // Returns null in that case or after 20 s.
  HWND WaitForWindow(const ClientProcess& process, const wchar_t* title) {
    HWND window = nullptr;
    WaitFor([&] { return (window = TopWindow(process.Pid(), title)) != nullptr || !process.Running(); });
    return window;
  }

  // Starts the client and cancels its login dialog.
  void StartAndCancel() {
    ClientProcess client;
    ASSERT_TRUE(client.Start(app_ / "ygz.exe"));
    HWND login = WaitForWindow(client, L"运格栈");
    ASSERT_NE(login, nullptr);
    // Posted, so the call does not block on the other process's handler; WaitExit then confirms
    // that Cancel ended it.
    PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(client.WaitExit());
  }

  std::string MainDatabase() const { return ygz::ui::Narrow((install_ / "ygz.db3").wstring()); }

  // A message box of the process whose text holds words; null when the
  // process ends or none comes.
  HWND WaitForMessage(const ClientProcess& process, const std::string& words) {
    struct Search {
      DWORD pid;
      std::string words;
      HWND found = nullptr;
    } search{process.Pid(), words};
    WaitFor([&] {
      EnumWindows(
          [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            // A window with the login's Cancel button is skipped, so only message boxes whose
            // static text contains the words can match.
            if (pid == s.pid && IsWindowVisible(window) && GetDlgItem(window, IDC_LOGIN_CANCEL) == nullptr &&
                MessageBoxText(window).find(s.words) != std::string::npos) {
              s.found = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr || !process.Running();
    });
    return search.found;
  }

  // The login dialog of the process (a message box has the same title).
  HWND WaitForLogin(const ClientProcess& process) {
    HWND login = nullptr;
    WaitFor([&] {
      login = TopWindow(process.Pid(), L"运格栈");
      return (login && GetDlgItem(login, IDC_LOGIN_CANCEL)) || !process.Running();
    });
    // Checked again after the wait, because the wait also ends when the process exits. The last
    // window found may then be a message box with the login's title.
    return login && GetDlgItem(login, IDC_LOGIN_CANCEL) ? login : nullptr;
  }

  // Entries of the install folder whose names begin with name followed by ".broken-"; rfind at 0
  // is a prefix test.
  std::vector<fs::path> MovedAside(const std::string& name) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(install_)) {
      if (entry.path().filename().string().rfind(name + ".broken-", 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  ygz::test::ServiceFixture service_;
  ygz::test::TempDir dir_;
  fs::path app_, install_, markers_;
};

// While a first client sits at its login, a second one must show its message box and exit. It must
// not write the main database or create ygz1.db3 again.
TEST_F(StartupTest, ASecondInstanceIsRefusedBeforeTouchingTheDatabases) {
  ClientProcess first;
  ASSERT_TRUE(first.Start(app_ / "ygz.exe"));
  HWND login = WaitForWindow(first, L"运格栈");
  ASSERT_NE(login, nullptr);
  // The write time of ygz.db3 is taken while the first client waits at its login and compared
  // after the second one has exited.
  const auto written = fs::last_write_time(install_ / "ygz.db3");
  fs::remove(install_ / "ygz1.db3");  // a second start that got that far would write it again

  ClientProcess second;
  ASSERT_TRUE(second.Start(app_ / "ygz.exe"));
  HWND box = WaitForWindow(second, L"提示");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "对不起，您已经开启一个程序了");
  // IDOK closes the box, and the second process must then exit within 20 s.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(second.WaitExit());
  EXPECT_FALSE(fs::exists(install_ / "ygz1.db3"));
  EXPECT_EQ(fs::last_write_time(install_ / "ygz.db3"), written);

  // Cancelling the login ends the first one.
  PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(first.WaitExit());
}

TEST_F(StartupTest, FirstStartRunsThePresetsOnceUntilTheMarkerGoes) {
  StartAndCancel();
  // After a first start, the marker cdd.txt exists and ygx.txt does not, and the three install
  // files are in place.
  EXPECT_TRUE(fs::exists(markers_ / "cdd.txt"));
  EXPECT_FALSE(fs::exists(markers_ / "ygx.txt"));
  EXPECT_TRUE(fs::exists(install_ / "Update.exe"));
  EXPECT_TRUE(fs::exists(install_ / "hyht5.doc"));
  EXPECT_TRUE(fs::exists(install_ / "ygz.txt"));

  // Writes the given IsNotAutoLogin, and 0 for IsNotRememberPass, into every Users row of the main
  // database.
  auto setAutoLogin = [&](int value) {
    ygz::UsersTable users;
    ASSERT_TRUE(users.Open(MainDatabase()));
    ASSERT_TRUE(users.ExeSQL("update [Users] set IsNotAutoLogin = ?, IsNotRememberPass = 0", {std::int64_t{value}}));
  };
  auto autoLogin = [&] {
    ygz::UsersTable users;
    // Gives -1 when the table cannot be opened, so a failed open never passes as 0 or 1.
    return users.Open(MainDatabase()) ? users.IsNotAutoLogin : -1;
  };
  setAutoLogin(1);
  StartAndCancel();  // not a first start: the flag stays
  EXPECT_EQ(autoLogin(), 1);

  fs::remove(markers_ / "cdd.txt");
  StartAndCancel();  // a first start again: the presets switch auto-login off
  EXPECT_EQ(autoLogin(), 0);
  EXPECT_FALSE(fs::exists(markers_ / "ygx.txt"));
}

// Compares the time from start to login with an update server that answers and with one that
// accepts the connection and never replies.
TEST_F(StartupTest, TheLoginAppearsAtOnceWhileTheUpdateServerHangs) {
  StartAndCancel();  // the first start's set-up (databases, presets) is not what is measured
  // How long a start takes to show its login with an update server that answers...
  auto timeToLogin = [&] {
    ClientProcess client;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.Start(app_ / "ygz.exe"));
    HWND login = WaitForWindow(client, L"运格栈");
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_NE(login, nullptr);
    // Leaving does not wait for a hanging download either.
    PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(client.WaitExit(5000));
    return took;
  };
  // The better of two starts each, so a busy moment of the machine does not count.
  const auto answering = std::min(timeToLogin(), timeToLogin());
  // ... and with one that takes the connection and never answers.
  ygz::test::WinsockServer silent;
  {
    // Rewrites ygz.ini with UpdateUrl on the silent server's port and everything else as in SetUp.
    std::ofstream ini(app_ / "ygz.ini");
    ini << "[service]\r\nServiceUrl=" << service_.BaseUrl() << "\r\nUpdateUrl=http://127.0.0.1:" << silent.port()
        << "\r\nWebUrl=" << service_.BaseUrl() << "\r\n[paths]\r\nInstallFolder="
        << ygz::ui::Narrow(install_.wstring()) << "\r\nMarkerFolder=" << ygz::ui::Narrow(markers_.wstring())
        << "\r\n";
  }
  const auto hanging = std::min(timeToLogin(), timeToLogin());
  // Without the wait the two differ by noise only (1 s is the bound on an
  // idle machine; a loaded one adds to both).
  EXPECT_LT(hanging, answering + 1000) << "answering " << answering << " ms, hanging " << hanging << " ms";
}

// With a mandatory newer version on the service, the client exits without showing its login.
// update.log must then appear, and a client must come back up to its login.
TEST_F(StartupTest, MustUpdateHandsOverToTheUpdaterWithoutLogin) {
  // Version 9.9.9 with mustupdate=1 is served before the client starts.
  service_.Control("PUT", "version", "[version]\r\nnewversion=9.9.9\r\n[mustupdate]\r\nmustupdate=1\r\n");
  ClientProcess client;
  ASSERT_TRUE(client.Start(app_ / "ygz.exe"));
  ASSERT_TRUE(client.WaitExit());
  EXPECT_EQ(TopWindow(client.Pid(), L"运格栈"), nullptr);

  // The updater logs what it would install and starts the client again.
  const fs::path updateLog = install_ / "update.log";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(updateLog); }));
  // The service goes back to the client's own version, so the restarted client finds nothing newer
  // and stops at its login.
  service_.Control("PUT", "version", std::string("[version]\r\nnewversion=") + ygz::kClientVersion + "\r\n");
  // version.ini in the marker folder must give "1" for IsAutoLogin and a path containing ygz.exe.
  const auto ini = ygz::IniFile::Load(markers_ / "version.ini");
  EXPECT_EQ(ini.GetString("IsAutoLogin", "login"), "1");
  EXPECT_NE(ini.GetString("SavePath", "executepath").find("ygz.exe"), std::string::npos);
  ASSERT_TRUE(WaitFor([&] {
    std::ifstream in(updateLog);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("would install version 9.9.9") != std::string::npos;
  }));

  // The restarted client finds no newer version and shows its login.
  HWND restarted = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    // The process id is 0 and the lambda does not compare it: the restarted client has a new pid,
    // so any visible window with the login title is taken.
    FoundWindow found{0, L"运格栈"};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& f = *reinterpret_cast<FoundWindow*>(data);
          wchar_t title[64] = {};
          GetWindowTextW(window, title, 64);
          if (IsWindowVisible(window) && f.title == title) {
            f.window = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    restarted = found.window;
    return restarted != nullptr;
  }));
  PostMessageW(restarted, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
  // Waits for the window to close; the result is not checked.
  WaitFor([&] { return !IsWindow(restarted); });
}

TEST_F(StartupTest, ABrokenCacheIsMadeAfreshAndTheUserToldOnce) {
  const fs::path cache = install_ / "ygz1.db3";
  // Two cases: an empty cache file, and 3000 copies of one byte. Each case removes the install
  // folder first, so a first start builds everything anew.
  for (const std::string& bytes : {std::string(), std::string(3000, '\x5A')}) {
    // SCOPED_TRACE adds the case's size, 0 or 3000, to every failure message inside the loop.
    SCOPED_TRACE(bytes.size());
    fs::remove_all(install_);
    StartAndCancel();
    // The cache is overwritten after that client has exited, so the next start opens the damaged
    // file.
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;

    ClientProcess client;
    ASSERT_TRUE(client.Start(app_ / "ygz.exe"));
    HWND box = WaitForMessage(client, "缓存文件已损坏");
    ASSERT_NE(box, nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND login = WaitForLogin(client);
    ASSERT_NE(login, nullptr);
    PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(client.WaitExit());

    // Exactly one set-aside copy, since the install folder was removed at the start of the case.
    ASSERT_EQ(MovedAside("ygz1.db3").size(), 1u);
    ygz::SqliteDb db;
    // The new ygz1.db3 must open read-only and have a T_ALLINFO table that answers a count.
    ASSERT_TRUE(db.Open(ygz::ui::Narrow(cache.wstring()), ygz::SqliteDb::Mode::ReadOnly));
    EXPECT_TRUE(db.QueryScalar("SELECT count(*) FROM T_ALLINFO").has_value()) << "a cache the feed can write";

    // Told once: the next start goes straight to the login.
    ClientProcess again;
    ASSERT_TRUE(again.Start(app_ / "ygz.exe"));
    login = WaitForLogin(again);
    ASSERT_NE(login, nullptr);
    PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(again.WaitExit());
    // Still one: the third start neither tells the user again nor sets aside another copy.
    EXPECT_EQ(MovedAside("ygz1.db3").size(), 1u);
  }
}

TEST_F(StartupTest, ALockedMainDatabaseIsRetriedAndTheRememberedUserKept) {
  StartAndCancel();
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(MainDatabase()));
    ASSERT_TRUE(db.Execute("DELETE FROM [Users]"));
    // One remembered user, demo, with an empty password and 0 in the auto-login flag.
    ASSERT_TRUE(db.Execute("INSERT INTO [Users] (LoginName, LoginPass, IsNotRememberPass, IsNotAutoLogin, "
                           "IsNotRemberUser) VALUES ('demo', '', 0, 0, 1)"));
  }
  // Another program holds the database.
  auto holder = std::make_unique<ygz::SqliteDb>();
  ASSERT_TRUE(holder->Open(MainDatabase()));
  // BEGIN EXCLUSIVE keeps the main database locked until holder is reset.
  ASSERT_TRUE(holder->Execute("BEGIN EXCLUSIVE"));

  // Cancel ends the program: no login without the remembered user.
  {
    ClientProcess client;
    ASSERT_TRUE(client.Start(app_ / "ygz.exe"));
    HWND box = WaitForMessage(client, "数据库正被其他程序使用");
    ASSERT_NE(box, nullptr);
    // The skinned box's first button answers IDRETRY.
    wchar_t label[16] = L"";
    // The box's IDOK control must carry the retry label.
    GetWindowTextW(GetDlgItem(box, IDOK), label, 16);
    EXPECT_STREQ(label, L"重试");
    // Cancel on the box ends the process with no login window shown.
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(client.WaitExit());
    EXPECT_EQ(TopWindow(client.Pid(), L"运格栈"), nullptr);
  }

  // Retry after the other program let go: the login knows the user.
  ClientProcess client;
  ASSERT_TRUE(client.Start(app_ / "ygz.exe"));
  HWND box = WaitForMessage(client, "数据库正被其他程序使用");
  ASSERT_NE(box, nullptr);
  // The lock is released before Retry is posted, so the retried open can succeed.
  holder.reset();
  PostMessageW(box, WM_COMMAND, IDRETRY, 0);
  HWND login = WaitForLogin(client);
  ASSERT_NE(login, nullptr);
  // Another process's edit answers WM_GETTEXT only (GetWindowText gives its caption).
  wchar_t user[64] = L"";
  // A buffer of 64 characters is enough for the expected name.
  SendMessageW(GetDlgItem(login, IDC_LOGIN_USER), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(user));
  EXPECT_EQ(std::wstring(user), L"demo");
  PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(client.WaitExit());
  // No ygz.db3 copy was set aside: the locked database was retried, not treated as broken.
  EXPECT_TRUE(MovedAside("ygz.db3").empty());
}

}  // namespace
