#include "detail/detail_requests.h"

#include "app/client_version.h"
#include "app/user_session.h"
#include "board/feed_requests.h"
#include "contacts/address_book.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_client.h"

namespace ygz {
namespace {

Json::Value SessionRequest(const UserSessionData& session, std::string_view reqType) {
  Json::Value request(Json::objectValue);
  request["clientType"] = "0";
  request["clientVer"] = kClientVersion;
  request["reqType"] = std::string(reqType);
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  return request;
}

// The card's members that "27" carries unchanged.
constexpr const char* kCardMembers[] = {"friendId", "trueName", "company", "mobile",     "phone", "fax",
                                        "email",    "url",      "nowLocation", "detailAddr", "ctype", "other"};

// A member as text; the region code may come as a number.
std::string CardText(const ReplyReader& card, std::string_view key) {
  const Json::Value& value = card[key].Value();
  if (value.isIntegral()) return std::to_string(value.asInt64());
  return card[key].AsString();
}

}  // namespace

Json::Value ReportRequest(const UserSessionData& session, const std::string& listingId, const std::string& reason) {
  Json::Value request(Json::objectValue);
  request["reqType"] = std::string(reqtype::kReportListing);
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  request["msgID"] = listingId;
  request["msgType"] = "0";
  request["reason"] = reason;
  request["reportID"] = static_cast<Json::Int64>(session.userID);
  return request;
}

std::string ReportReason(int index, const std::string& otherText) {
  switch (index) {
    case 1:
      return "2";
    case 2:
      return otherText;
    case 3:
      return "4";
    default:
      return "1";
  }
}

bool SendReport(RequestClient& client, const Json::Value& request) {
  Json::Value reply;
  return client.SendRequest(request, reply) == 0;
}

Json::Value ContactCardRequest(const UserSessionData& session, std::int64_t publisherId) {
  Json::Value request = SessionRequest(session, reqtype::kContactCard);
  request["friendId"] = static_cast<Json::Int64>(publisherId);
  return request;
}

Json::Value AddPublisherRequest(const UserSessionData& session, const Json::Value& card,
                                const std::string& locationName) {
  Json::Value request = SessionRequest(session, reqtype::kSaveContact);
  request["addressId"] = "";
  for (const char* key : kCardMembers) request[key] = card.isObject() && card.isMember(key) ? card[key] : "";
  request["nowLocationName"] = locationName;
  return request;
}

AddPublisherResult AddPublisher(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                                std::int64_t publisherId,
                                const std::function<std::string(const std::string& code)>& cityName) {
  Json::Value card;
  if (client.SendRequest(ContactCardRequest(session, publisherId), card) != 0) return AddPublisherResult::NoCard;
  const ReplyReader read(card);
  if (read.Int("state") != 1) return AddPublisherResult::NoCard;
  const std::string location = cityName(CardText(read, "nowLocation"));
  const ContactReply added = SendContactRequest(client, AddPublisherRequest(session, card, location));
  Contact contact;
  contact.addressBookId = added.state == 1 ? added.addressId : 0;
  contact.friendId = publisherId;
  contact.name = CardText(read, "trueName");
  contact.company = CardText(read, "company");
  contact.mobile = CardText(read, "mobile");
  contact.phone = CardText(read, "phone");
  contact.fax = CardText(read, "fax");
  contact.email = CardText(read, "email");
  contact.url = CardText(read, "url");
  contact.city = location;
  contact.address = CardText(read, "detailAddr");
  contact.other = CardText(read, "other");
  const AddressBookStore book(mainDbPath, static_cast<std::int64_t>(session.userID));
  if (!book.Insert(contact)) return AddPublisherResult::NoCard;
  return added.state == 1 ? AddPublisherResult::Added : AddPublisherResult::StoredOnly;
}

std::optional<ListingRecord> FetchListing(RequestClient& client, const UserSessionData& session, std::int32_t id) {
  Json::Value reply;
  if (client.SendRequest(ListingByIdRequest(session, id), reply) != 0) return std::nullopt;
  const ReplyReader result = ReplyReader(reply)["result"];
  if (!result.IsObject()) return std::nullopt;
  ListingRecord listing = ListingFromReply(result);
  if (ListingIdToInt32(listing.ID) != id) return std::nullopt;
  return listing;
}

}  // namespace ygz
