/*
 * Validates a publication and builds its publish request. CheckPublication returns the first
 * message that blocks sending. DestinationCodesFor turns the destination into comma-separated
 * region codes, or nullopt when it cannot. PublishRequest assembles the JSON, with those codes as
 * endCity and the ticked contact and phone captions joined into two strings. StartPublication
 * calls them in that order.
 */
#include "publish/publish_request.h"

#include <cstdint>

#include "cities/city_directory.h"
#include "net/operations.h"
#include "text/code_page.h"

namespace ygz {
namespace {

// Measured in GBK bytes, so a typed phone of five digits is refused.
constexpr std::size_t kMinOwnPhoneWidth = 6;

// A region code: decimal digits, not starting with 0.
bool IsRegionCode(const std::string& code) {
  // One to twelve decimal digits with no leading zero: "123" passes, while "0123", "" and "12a"
  // fail.
  if (code.empty() || code.size() > 12 || code[0] == '0') return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool AllRegionCodes(const std::string& codes) {
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = codes.find(',', from);
    // When no comma is left, substr takes the rest. An empty piece from ",," or a trailing comma
    // fails, because an empty text is not a code.
    if (!IsRegionCode(codes.substr(from, comma - from))) return false;
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

bool AllBlank(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

std::string TooLongText(std::size_t maxBytes) {
  // maxBytes is halved because a Chinese character takes two GBK bytes: a limit of 200 bytes is
  // reported as 100 字.
  return "您发布信息过长，不能超过" + std::to_string(maxBytes / 2) + "字！";
}

std::string CheckPublication(const Publication& publication) {
  // Unrouted listings skip the address check entirely.
  if (publication.routed && (!publication.startChosen || !publication.destinationChosen)) return kChooseAddressText;
  if (!publication.contacts.AnyPhone()) return kChoosePhoneText;
  const TypedTextRule& rule = publication.typedText;
  // The text checks run only when a byte limit is set, in this order: length, then empty, then
  // blank.
  if (rule.maxBytes > 0) {
    if (GbkWidth(publication.text) > rule.maxBytes) return TooLongText(rule.maxBytes);
    if (publication.text.empty()) return kEmptyTextText;
    if (rule.refuseBlank && AllBlank(publication.text)) return kBlankTextText;
  }
  const TickedText& own = publication.contacts.ownPhone;
  if (own.Counts() && GbkWidth(own.caption) < kMinOwnPhoneWidth) return kPhoneTooShortText;
  return {};
}

std::optional<std::string> DestinationCodesFor(const std::string& mainDbPath, const Publication& publication) {
  // An unrouted listing always sends an empty endCity and never fails here.
  if (!publication.routed) return std::string();
  if (!publication.destinationCodes.empty()) {
    // Codes from the picker are only checked for their form, not looked up.
    if (!AllRegionCodes(publication.destinationCodes)) return std::nullopt;
    return publication.destinationCodes;
  }
  const std::string& names = publication.destinationName;
  if (names == kWholeCountry) return std::string();
  std::string codes;
  std::size_t from = 0;
  // Splits on single blanks. The <= lets the last name after the final blank be read, and empty
  // names from doubled blanks are skipped. For example, "A B" gives the codes of A and B joined by
  // a comma.
  while (from <= names.size()) {
    std::size_t blank = names.find(' ', from);
    if (blank == std::string::npos) blank = names.size();
    const std::string name = names.substr(from, blank - from);
    from = blank + 1;
    if (name.empty()) continue;
    const std::optional<std::string> code = CityCodeForName(mainDbPath, name);
    // One unknown name, or a name whose code is not a region code, fails the whole destination.
    if (!code || !IsRegionCode(*code)) return std::nullopt;
    codes += (codes.empty() ? "" : ",") + *code;
  }
  // A destination holding only blanks has no names and fails.
  if (codes.empty()) return std::nullopt;
  return codes;
}

Json::Value PublishRequest(const Publication& publication, const UserSessionData& session,
                           const std::string& endCity) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kPublish);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  request["userID"] = static_cast<Json::Int>(static_cast<std::int32_t>(static_cast<std::int64_t>(session.userID)));
  request["copyOfID"] = "";
  // The start sent is always the session's city, never the chosen start name.
  request["startCity"] = session.cityID;
  request["endCity"] = endCity;
  request["msgType"] = std::to_string(MsgTypeOf(publication.kind));
  request["content"] = publication.text;
  std::string contacts;
  std::string phones;
  const ContactChoice& c = publication.contacts;
  // Each ticked caption gets a blank before it and, when asked, one after: company "X" and name
  // "Y" give " X  Y ", or " X Y" without the trailing blank.
  const char* after = publication.blankAfterCaption ? " " : "";
  for (const TickedText* box : {&c.company, &c.trueName}) {
    if (box->Counts()) contacts += " " + box->caption + after;
  }
  for (const TickedText* box : {&c.mobile, &c.phone1, &c.phone2, &c.ownPhone}) {
    if (box->Counts()) phones += " " + box->caption + after;
  }
  request["contacts"] = contacts;
  request["phone"] = phones;
  return request;
}

}  // namespace ygz
