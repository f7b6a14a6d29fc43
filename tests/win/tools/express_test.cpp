// The express tool against the stand-in tracking API of ygz-service.
#include <windows.h>
#include <commctrl.h>

#include "controls/ui/background_tasks.h"
#include "net/json_text.h"
#include "platform/wide_text.h"
#include "tools/express_couriers.h"
#include "tools/ui/express_company_dialog.h"
#include "tools_dialogs.h"
#include "tools_test.h"
#include "win/support/window_screenshot.h"

namespace ygz::test {
namespace {

using ui::ExpressCompanyDialog;
using ui::ExpressQueryDialog;

// These are positions in the courier list for SelectCourier; the requests below show 22 sending
// com "ems" and 3 sending com "yuantong".
constexpr int kEmsInternational = 22;
constexpr int kYuantong = 3;

class ExpressTest : public ToolsTest {
 protected:
  HWND Open(ExpressCompanyDialog& dialog) {
    HWND window = dialog.Create(nullptr);
    EXPECT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
  }
  // Chooses the courier, presses "下一步" and waits for the query window.
  ExpressQueryDialog* Next(ExpressCompanyDialog& dialog, int courier) {
    dialog.SelectCourier(courier);
    Click(dialog.Handle(), IDOK);
    // The query window comes up only after the courier window has handled the click, so its
    // arrival is waited for.
    EXPECT_TRUE(PumpUntil([&] { return dialog.Query() != nullptr; }));
    return dialog.Query();
  }
  // The requests the tracking API received on one path.
  std::vector<Json::Value> Received(const std::string& path) {
    // Filters the record that Express() returns by each request's path, keeping their order.
    std::vector<Json::Value> found;
    const Json::Value received = Express();
    for (const Json::Value& request : received["requests"])
      if (request["path"].asString() == path) found.push_back(request);
    return found;
  }
  // The code of the only picture not yet used.
  std::string OpenCode() {
    const Json::Value received = Express();
    const Json::Value& codes = received["codes"];
    // With one code open, getMemberNames()[0] is its name; with none or several the result is
    // empty, which the callers' size checks catch.
    return codes.size() == 1 ? codes[codes.getMemberNames()[0]].asString() : std::string();
  }
  std::string Cell(HWND query, int row, int column) {
    wchar_t text[256] = L"";
    // At most 255 characters of the cell are read, then narrowed.
    ListView_GetItemText(GetDlgItem(query, IDC_EXPRESS_TRACE), row, column, text, 256);
    return ui::Narrow(text);
  }
};

TEST_F(ExpressTest, EmsInternationalTracesWithThePicturesCodeAndCookie) {
  ExpressCompanyDialog dialog(Context());
  HWND window = Open(dialog);
  // A new courier window starts with position 0 selected.
  EXPECT_EQ(dialog.SelectedCourier(), 0);
  EXPECT_TRUE(SaveScreenshot(window, "tools_express_company"));

  ExpressQueryDialog* query = Next(dialog, kEmsInternational);
  ASSERT_NE(query, nullptr);
  // The courier window stays disabled while the query window is open.
  EXPECT_FALSE(IsWindowEnabled(window));
  const auto pictures = Received("/express/verifyCode");
  ASSERT_EQ(pictures.size(), 1u) << ygz::WriteStyledJson(Express());
  EXPECT_EQ(pictures[0]["params"]["com"], "ems");
  EXPECT_EQ(pictures[0]["params"]["id"], "5e71c08a94d2b3f6");
  EXPECT_TRUE(query->CodeShown());
  HWND q = query->Handle();
  for (int id : {IDC_EXPRESS_CODE_LABEL, IDC_EXPRESS_CODE, IDC_EXPRESS_PICTURE})
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(q, id))) << id;

  // Empty fields are asked for first.
  Click(q, IDOK);
  // The click above, with both fields empty, asks for the waybill; the next one, with the waybill
  // filled, asks for the code, so two boxes appear in that order.
  SetText(q, IDC_EXPRESS_WAYBILL, "EM2026121300001");
  Click(q, IDOK);
  EXPECT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 2; }));
  EXPECT_EQ(boxes_->Texts(), (std::vector<std::string>{"请填入快递单号", "请填入验证码"}));

  const std::string code = OpenCode();
  ASSERT_EQ(code.size(), 4u);
  SetText(q, IDC_EXPRESS_CODE, code);
  Click(q, IDOK);
  // OK is disabled as soon as the query starts, before the reply.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(q, IDOK)));
  EXPECT_TRUE(PumpUntil([&] { return ListView_GetItemCount(GetDlgItem(q, IDC_EXPRESS_TRACE)) == 4; }));
  EXPECT_EQ(Cell(q, 0, 0), "2026-12-13 09:12:40");
  EXPECT_EQ(Cell(q, 0, 1), "郑州市 派件员 张三 正在派件");
  EXPECT_EQ(Cell(q, 3, 1), "洛阳市 已揽收");
  const auto traces = Received("/express/api");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0]["method"], "POST");
  EXPECT_EQ(traces[0]["params"]["valicode"], code);
  EXPECT_EQ(traces[0]["params"]["show"], "0");
  EXPECT_EQ(traces[0]["params"]["muti"], "1");
  // The trace request carries a non-empty cookie.
  EXPECT_FALSE(traces[0]["cookie"].asString().empty());
  // The next waybill in the same window: a fresh picture for its code.
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(GetDlgItem(q, IDOK)) != FALSE; }));
  // By the time OK is enabled again, the window has fetched a second picture and emptied the code
  // box.
  EXPECT_EQ(Received("/express/verifyCode").size(), 2u);
  EXPECT_EQ(Text(q, IDC_EXPRESS_CODE), "");
  EXPECT_TRUE(SaveScreenshot(q, "tools_express_trace"));
  const std::string second = OpenCode();
  ASSERT_EQ(second.size(), 4u);
  SetText(q, IDC_EXPRESS_CODE, second);
  Click(q, IDOK);
  // Waits for the second trace request and for OK to be enabled again; the list still holds four
  // rows afterwards.
  EXPECT_TRUE(PumpUntil([&] { return Received("/express/api").size() == 2 && IsWindowEnabled(GetDlgItem(q, IDOK)); }));
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(q, IDC_EXPRESS_TRACE)), 4);
  EXPECT_EQ(Received("/express/api")[1]["params"]["valicode"], second);
  EXPECT_EQ(dialog.Query()->Handle(), q) << "the same window";
  // There are still only the two boxes from the empty fields.
  EXPECT_EQ(boxes_->Texts().size(), 2u) << "no failure said";

  // Closing the trace returns to the courier choice, without a new attempt.
  const std::size_t picturesBefore = Received("/express/verifyCode").size();
  // Closing leaves the courier window open and enabled again, with no query window.
  Click(q, IDC_TOOL_CLOSE);
  EXPECT_TRUE(PumpUntil([&] { return dialog.Query() == nullptr && IsWindowEnabled(window); }));
  // A new attempt would have fetched its picture by the end of the background work.
  ASSERT_TRUE(PumpPosted());
  // PumpPosted handles the messages already posted, and WaitForBackgroundWork lets any work they
  // started finish, so a picture fetch started by the close would be counted below.
  ui::WaitForBackgroundWork();
  EXPECT_EQ(Received("/express/verifyCode").size(), picturesBefore);
}

// A wrong code "0000" replaces the query window with a new one, shows the message and fetches a
// second picture.
TEST_F(ExpressTest, AWrongCodeShowsTheMessageAndAFreshPicture) {
  ExpressCompanyDialog dialog(Context());
  Open(dialog);
  ExpressQueryDialog* query = Next(dialog, kEmsInternational);
  ASSERT_NE(query, nullptr);
  HWND first = query->Handle();
  SetText(first, IDC_EXPRESS_WAYBILL, "EM2026121300001");
  SetText(first, IDC_EXPRESS_CODE, "0000");
  Click(first, IDOK);
  // The new query window is told apart from the first by its handle.
  EXPECT_TRUE(PumpUntil([&] { return dialog.Query() && dialog.Query()->Handle() != first; }));
  EXPECT_EQ(boxes_->Texts(), (std::vector<std::string>{"验证码出错"}));
  EXPECT_EQ(Received("/express/verifyCode").size(), 2u);
  ASSERT_NE(dialog.Query(), nullptr);
  EXPECT_TRUE(dialog.Query()->CodeShown());
}

TEST_F(ExpressTest, YuantongSendsTheMarkerCookieWithoutAPicture) {
  ExpressCompanyDialog dialog(Context());
  Open(dialog);
  ExpressQueryDialog* query = Next(dialog, kYuantong);
  ASSERT_NE(query, nullptr);
  // Yuantong asks for no picture: the code controls are hidden and no picture request is sent.
  EXPECT_FALSE(query->CodeShown());
  HWND q = query->Handle();
  for (int id : {IDC_EXPRESS_CODE_LABEL, IDC_EXPRESS_CODE, IDC_EXPRESS_PICTURE})
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(q, id))) << id;
  EXPECT_TRUE(Received("/express/verifyCode").empty());

  // A trace without rows is "busy".
  SetText(q, IDC_EXPRESS_WAYBILL, "1111111111");
  Click(q, IDOK);
  // A reply without rows shows the busy message and a fresh query window.
  EXPECT_TRUE(PumpUntil([&] { return dialog.Query() && dialog.Query()->Handle() != q; }));
  EXPECT_EQ(boxes_->Texts(), (std::vector<std::string>{"服务器忙，请重试"}));
  const auto traces = Received("/express/api");
  ASSERT_EQ(traces.size(), 1u);
  // The Yuantong trace carries the fixed cookie "zzh" and no valicode.
  EXPECT_EQ(traces[0]["cookie"], "zzh");
  EXPECT_EQ(traces[0]["params"]["com"], "yuantong");
  EXPECT_EQ(traces[0]["params"]["nu"], "1111111111");
  EXPECT_FALSE(traces[0]["params"].isMember("valicode"));

  // The retry is a fresh window; a typed "&" stays inside the number, which
  // the service does not know.
  HWND again = dialog.Query()->Handle();
  // The whole text arrives as the one nu value, so the "&" is escaped in the request rather than
  // starting a second parameter.
  SetText(again, IDC_EXPRESS_WAYBILL, "0000000000&nu=YT2026121300001");
  Click(again, IDOK);
  EXPECT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 2; }));
  EXPECT_EQ(boxes_->Texts().at(1), "该单号暂无信息");
  const auto second = Received("/express/api");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1]["params"]["nu"], "0000000000&nu=YT2026121300001");
}

// Courier 27 has no code in the list, yet the request still carries com, as an empty value.
TEST_F(ExpressTest, CouriersWithoutACodeSendAnEmptyCom) {
  ExpressCompanyDialog dialog(Context());
  Open(dialog);
  ExpressQueryDialog* query = Next(dialog, 27);  // 挂号信
  ASSERT_NE(query, nullptr);
  SetText(query->Handle(), IDC_EXPRESS_WAYBILL, "2222222222");
  Click(query->Handle(), IDOK);
  EXPECT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 1; }));
  const auto traces = Received("/express/api");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_TRUE(traces[0]["params"].isMember("com"));
  EXPECT_EQ(traces[0]["params"]["com"], "");
  EXPECT_EQ(boxes_->Texts().at(0), "服务器忙，请重试");  // status "2"
}

}  // namespace
}  // namespace ygz::test
