/*
 * Serves auxiliary HTTP routes and the state behind them: parcel tracing guarded by a picture
 * code, test identity photos, a map script, a news page, and loopback-only routes that show or
 * clear what was recorded. One process-wide ExpressState, reached through State() and guarded by
 * its mutex, holds the public base URL, the pending code for each cookie token, and up to
 * kMaxRecorded request records. A client first fetches /express/verifyCode, which sets a
 * JSESSIONID cookie and stores a code. A later /express/api post for a carrier that needs a code
 * must send that cookie and the code, and each code is used up on its first try.
 */
#include "tool_routes.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

#include "net/json_text.h"
#include "test_pictures.h"

namespace ygz::service {
namespace {

constexpr std::string_view kExpressApiId = "5e71c08a94d2b3f6";
// Once this many requests are recorded, later ones are not kept until the delete route clears the
// list.
constexpr std::size_t kMaxRecorded = 200;
// Pending codes kept (a few MB at most); beyond, the oldest goes, so a burst
// of pictures cannot clear the codes others are about to type.
constexpr std::size_t kMaxOpenPictures = 50000;

struct PendingCode {
  std::string code;
  std::uint64_t issued = 0;  // order of issue; the oldest makes room
};

struct ExpressState {
  std::mutex lock;
  // Used until SetPublicBaseUrl stores the address the server was bound to.
  std::string publicBase = "http://127.0.0.1:8080";
  std::map<std::string, PendingCode> codes;  // cookie token -> code of its latest picture
  // Counter stamped on each code as it is issued, so the smallest stamp marks the oldest code.
  std::uint64_t issued = 0;
  // Recorded requests as a JSON array, returned by GET /_control/express.
  Json::Value requests{Json::arrayValue};
};

// Random bytes from the system's generator: neither a token nor a code can
// be worked out from the ones seen before.
template <std::size_t N>
std::array<unsigned char, N> RandomBytes() {
  std::array<unsigned char, N> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1) bytes.fill(0);
  return bytes;
}

std::string NewToken() {
  std::string token;
  for (unsigned char byte : RandomBytes<16>()) {
    char hex[3];
    // Each byte becomes two upper-case hex digits, so a token is 32 characters long.
    std::snprintf(hex, sizeof hex, "%02X", byte);
    token += hex;
  }
  return token;
}

std::string NewCode() {
  const auto bytes = RandomBytes<4>();
  const std::uint32_t value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                              (std::uint32_t{bytes[2]} << 8) | bytes[3];
  // The 32-bit value is reduced into the range 1000 to 9999, so a code always has four digits. For
  // example, 12345 gives 1000 + 3345 = 4345.
  return std::to_string(1000 + value % 9000);
}

ExpressState& State() {
  // A function-local static is built once, on first use, even when threads call this at the same
  // time.
  static ExpressState state;
  return state;
}

// Only these four carrier names need a picture code; any other com is traced directly.
bool NeedsCode(const std::string& com) {
  return com == "shentong" || com == "ems" || com == "shunfeng" || com == "youzhengguonei";
}

// The cookie value the client sent as JSESSIONID.
std::string SessionCookie(const httplib::Request& req) {
  const std::string header = req.get_header_value("Cookie");
  const std::string name = "JSESSIONID=";
  const std::size_t at = header.find(name);
  if (at == std::string::npos) return {};
  const std::size_t end = header.find(';', at);
  // The value runs from after the name to the next ';' or to the end of the header. For example,
  // "a=1; JSESSIONID=AB12; b=2" gives "AB12". Without a match the result is an empty string.
  return header.substr(at + name.size(), end == std::string::npos ? std::string::npos : end - at - name.size());
}

void Record(const httplib::Request& req, const std::string& cookie) {
  ExpressState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // When the list is full, new requests are dropped and the old ones are kept.
  if (state.requests.size() >= kMaxRecorded) return;
  Json::Value entry(Json::objectValue);
  entry["method"] = req.method;
  entry["path"] = req.path;
  Json::Value params(Json::objectValue);
  for (const auto& [key, value] : req.params) params[key] = value;
  entry["params"] = params;
  entry["cookie"] = cookie;
  // hasCookie tells an absent header apart from one without JSESSIONID; both leave cookie empty.
  entry["hasCookie"] = req.has_header("Cookie");
  state.requests.append(entry);
}

struct Step {
  const char* time;
  const char* context;
};

// The scripted parcels: waybill number -> status and trace.
Json::Value TraceReply(const std::string& nu) {
  Json::Value reply(Json::objectValue);
  reply["message"] = "ok";
  Json::Value data(Json::arrayValue);
  auto add = [&data](std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      Json::Value row(Json::objectValue);
      row["time"] = step.time;
      row["context"] = step.context;
      data.append(row);
    }
  };
  // Two waybill numbers get a four-step trace, newest first. Two others get status 1 and 2 with no
  // steps, and every other number gets status 0 with an empty data array.
  if (nu == "YT2026121300001" || nu == "EM2026121300001") {
    reply["status"] = "1";
    add({{"2026-12-13 09:12:40", "郑州市 派件员 张三 正在派件"},
         {"2026-12-13 06:30:02", "郑州市 已到达 郑州转运中心"},
         {"2026-12-12 21:05:17", "洛阳市 已发出 下一站 郑州转运中心"},
         {"2026-12-12 18:44:51", "洛阳市 已揽收"}});
  } else if (nu == "1111111111") {
    reply["status"] = "1";
  } else if (nu == "2222222222") {
    reply["status"] = "2";
  } else {
    reply["status"] = "0";
  }
  reply["data"] = data;
  return reply;
}

void VerifyCode(const httplib::Request& req, httplib::Response& res) {
  Record(req, SessionCookie(req));
  ExpressState& state = State();
  // A new picture for a known cookie replaces its code; a new cookie makes
  // room, when needed, by dropping the oldest pending code only.
  std::string token = SessionCookie(req);
  const std::string code = NewCode();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    // An absent or unknown cookie is not taken over: a fresh random token replaces it, so only
    // tokens issued here become keys.
    if (!state.codes.contains(token)) {
      token = NewToken();
      // Finding the oldest code is a linear pass over the map, and it runs only when a new token
      // would push the count past kMaxOpenPictures.
      if (state.codes.size() >= kMaxOpenPictures) {
        auto oldest = state.codes.begin();
        for (auto it = state.codes.begin(); it != state.codes.end(); ++it)
          if (it->second.issued < oldest->second.issued) oldest = it;
        state.codes.erase(oldest);
      }
    }
    // Stores or overwrites the code with a new stamp, so a refreshed picture counts as the newest.
    state.codes[token] = {code, ++state.issued};
  }
  // The cookie is set on every answer and repeats the same token when the cookie was known.
  res.set_header("Set-Cookie", "JSESSIONID=" + token + "; Path=/");
  res.set_content(VerifyCodePicture(code), "image/bmp");
}

void Trace(const httplib::Request& req, httplib::Response& res) {
  const std::string cookie = SessionCookie(req);
  Record(req, cookie);
  Json::Value reply(Json::objectValue);
  const std::string com = req.get_param_value("com");
  // A wrong id or an empty nu answers status 2 without using up any pending code.
  if (req.get_param_value("id") != kExpressApiId || req.get_param_value("nu").empty()) {
    reply["status"] = "2";
    reply["message"] = "参数错误";
  } else if (NeedsCode(com)) {
    // One try per picture: the code of the cookie's picture, used up.
    ExpressState& state = State();
    bool match = false;
    {
      std::lock_guard<std::mutex> guard(state.lock);
      const auto found = state.codes.find(cookie);
      if (found != state.codes.end()) {
        // The pending code is erased whether or not it matched, so a wrong guess needs a new
        // picture. A cookie with no pending code never matches.
        match = req.has_param("valicode") && req.get_param_value("valicode") == found->second.code;
        state.codes.erase(found);
      }
    }
    // A match gets the same reply a carrier without a code would get; a mismatch gets status 408
    // and no data.
    reply = match ? TraceReply(req.get_param_value("nu")) : Json::Value(Json::objectValue);
    if (!match) {
      reply["status"] = "408";
      reply["message"] = "验证码错误";
    }
  } else {
    reply = TraceReply(req.get_param_value("nu"));
  }
  res.set_content(WriteStyledJson(reply), "application/json; charset=UTF-8");
}

bool FromLoopback(const httplib::Request& req) {
  return req.remote_addr.rfind("127.", 0) == 0 || req.remote_addr == "::1" || req.remote_addr == "::ffff:127.0.0.1";
}

// Static HTML served unchanged by /pc/openIfd/toPopNews.do.
constexpr const char* kNewsPage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>最新资讯</title>
<style>
body { margin: 0; font: 14px "Microsoft YaHei", "Noto Sans CJK SC", sans-serif; color: #263238; background: #f5f8fc; }
h1 { margin: 0; padding: 10px 14px; font-size: 16px; color: #fff; background: #1e88e5; }
ul { list-style: none; margin: 0; padding: 6px 14px; }
li { padding: 7px 0; border-bottom: 1px dashed #cfd8dc; }
span { color: #607d8b; font-size: 12px; margin-left: 8px; }
</style></head>
<body><h1>运格栈 最新资讯</h1><ul id="news">
<li>冬季路况提示：豫西山区道路结冰，请谨慎驾驶<span>12-13</span></li>
<li>郑州至西安整车运价本周小幅上涨<span>12-12</span></li>
<li>平台发布信息实名认证升级说明<span>12-10</span></li>
<li>年底返程车源增多，货主可提前预约车辆<span>12-08</span></li>
</ul><p id="user" style="padding:0 14px;color:#607d8b;font-size:12px"></p></body></html>
)html";

// Our own map: a grid, an outline of the region around the centre and the
// known cities, the centre marked in red with its name. It has the calls
// the map page makes and nothing else.
constexpr const char* kMapScript = R"js((function () {
  var cities = {
    "北京": [116.40, 39.90], "天津": [117.20, 39.12], "石家庄": [114.51, 38.04], "太原": [112.55, 37.87],
    "济南": [117.00, 36.65], "郑州": [113.62, 34.75], "洛阳": [112.45, 34.62], "开封": [114.31, 34.80],
    "新乡": [113.93, 35.30], "许昌": [113.85, 34.04], "南阳": [112.53, 33.00], "西安": [108.94, 34.34],
    "武汉": [114.31, 30.59], "合肥": [117.23, 31.82], "南京": [118.80, 32.06], "上海": [121.47, 31.23],
    "杭州": [120.16, 30.27], "长沙": [112.94, 28.23], "广州": [113.26, 23.13], "深圳": [114.06, 22.54],
    "成都": [104.07, 30.57], "重庆": [106.55, 29.56]
  };
  function Map(id) {
    this.box = document.getElementById(id);
    this.canvas = document.createElement("canvas");
    this.box.appendChild(this.canvas);
    this.controls = [];
  }
  Map.prototype.addControl = function (c) { this.controls.push(c); };
  Map.prototype.enableScrollWheelZoom = function () {};
  Map.prototype.enableContinuousZoom = function () {};
  Map.prototype.centerAndZoom = function (name, zoom) {
    var w = this.box.clientWidth || 600, h = this.box.clientHeight || 400;
    var c = this.canvas; c.width = w; c.height = h;
    var g = c.getContext("2d");
    var centre = cities[name] || [113.62, 34.75];
    var scale = 40 * Math.pow(2, zoom - 8);
    function at(p) { return [w / 2 + (p[0] - centre[0]) * scale, h / 2 - (p[1] - centre[1]) * scale]; }
    g.fillStyle = "#eef3e8"; g.fillRect(0, 0, w, h);
    g.strokeStyle = "#d4dccb"; g.lineWidth = 1;
    for (var x = (w / 2) % 40; x < w; x += 40) { g.beginPath(); g.moveTo(x, 0); g.lineTo(x, h); g.stroke(); }
    for (var y = (h / 2) % 40; y < h; y += 40) { g.beginPath(); g.moveTo(0, y); g.lineTo(w, y); g.stroke(); }
    g.strokeStyle = "#8aa37a"; g.lineWidth = 3; g.beginPath();
    var ring = [[-1.9, 0.9], [-0.6, 1.4], [0.9, 1.1], [1.7, 0.2], [1.2, -1.0], [-0.2, -1.5], [-1.5, -0.8]];
    for (var i = 0; i < ring.length; i++) {
      var p = at([centre[0] + ring[i][0], centre[1] + ring[i][1]]);
      if (i === 0) g.moveTo(p[0], p[1]); else g.lineTo(p[0], p[1]);
    }
    g.closePath(); g.stroke();
    g.font = "13px sans-serif";
    for (var city in cities) {
      if (city === name) continue;
      var q = at(cities[city]);
      if (q[0] < 0 || q[1] < 0 || q[0] > w || q[1] > h) continue;
      g.fillStyle = "#455a64"; g.beginPath(); g.arc(q[0], q[1], 4, 0, 7); g.fill();
      g.fillText(city, q[0] + 6, q[1] + 4);
    }
    var m = at(centre);
    g.fillStyle = "#e53935"; g.beginPath(); g.arc(m[0], m[1], 9, 0, 7); g.fill();
    g.strokeStyle = "#ffffff"; g.lineWidth = 2; g.stroke();
    g.fillStyle = "#b71c1c"; g.font = "bold 18px sans-serif"; g.fillText(name, m[0] + 13, m[1] + 6);
    g.fillStyle = "#263238"; g.font = "12px sans-serif";
    if (this.controls.length) g.fillText("比例尺 1:" + Math.round(4000000 / Math.pow(2, zoom - 8)), 10, h - 12);
    this.box.setAttribute("data-centre", name);
    this.box.setAttribute("data-zoom", String(zoom));
  };
  window.YgzMap = { Map: Map, ScaleControl: function () {}, NavigationControl: function () {} };
})();
)js";

}  // namespace

void SetPublicBaseUrl(std::string url) {
  std::lock_guard<std::mutex> guard(State().lock);
  // PublicBaseUrl reads the URL under the same lock, so it never sees a half-written string.
  State().publicBase = std::move(url);
}

std::string PublicBaseUrl() {
  std::lock_guard<std::mutex> guard(State().lock);
  // Returns a copy taken while the lock is held.
  return State().publicBase;
}

void RegisterToolRoutes(httplib::Server& server) {
  server.Get("/express/verifyCode", VerifyCode);
  server.Post("/express/api", Trace);
  // The pattern admits a single digit, so stoi always gets one digit, and the handler keeps only 1
  // to 3: 0.bmp and 4.bmp get 404.
  server.Get(R"(/tools/idphoto/(\d)\.bmp)", [](const httplib::Request& req, httplib::Response& res) {
    const int number = std::stoi(req.matches[1].str());
    if (number < 1 || number > 3) {
      res.status = 404;
      return;
    }
    // Route numbers start at 1 and photo numbers at 0, the reverse of TestIdentityPhotoPath.
    res.set_content(TestIdentityPhoto(number - 1), "image/bmp");
  });
  server.Get("/map/api", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kMapScript, "application/javascript; charset=utf-8");
  });
  server.Get("/pc/openIfd/toPopNews.do", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kNewsPage, "text/html; charset=utf-8");
  });
  server.Get("/_control/express", [](const httplib::Request& req, httplib::Response& res) {
    // Recorded requests and live codes are shown only to loopback callers; everyone else gets 403.
    if (!FromLoopback(req)) {
      res.status = 403;
      return;
    }
    Json::Value body(Json::objectValue);
    {
      std::lock_guard<std::mutex> guard(State().lock);
      body["requests"] = State().requests;
      Json::Value codes(Json::objectValue);
      // Lists each token with its current code, so a local caller can pass a code check without
      // reading the picture.
      for (const auto& [token, pending] : State().codes) codes[token] = pending.code;
      body["codes"] = codes;
    }
    res.set_content(WriteStyledJson(body), "application/json; charset=UTF-8");
  });
  server.Delete("/_control/express", [](const httplib::Request& req, httplib::Response& res) {
    if (!FromLoopback(req)) {
      res.status = 403;
      return;
    }
    std::lock_guard<std::mutex> guard(State().lock);
    // Clears the records and the pending codes together, so pictures already handed out stop
    // matching. The public base URL and the issue counter are kept.
    State().requests = Json::Value(Json::arrayValue);
    State().codes.clear();
    res.set_content("{\"ok\": true}", "application/json");
  });
}

}  // namespace ygz::service
