/*
 * Builds the JSON requests of the listing detail's service calls and runs the two that chain:
 * fetching the publisher's card, then saving it as a contact. SessionRequest supplies the client
 * and login fields most requests share, while ReportRequest writes its own without client type or
 * version. AddPublisher checks the card with CardIsSound and sends the save built from that same
 * card. It writes the local row only after the service returns an address id. FetchListing checks
 * that the reply's result is the listing asked for before converting it.
 */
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

// These are the fields shared by requests sent under the user's login; callers add their own
// members to the returned object.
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

// The longest member of a card that is taken; a longer one is no card.
constexpr std::size_t kMaxCardText = 4096;

// A card whose members are all missing, texts of a bounded length or
// integers: the region code and the ids may come as numbers, and the card is
// sent back as it came with "27", so nothing else may pass.
bool CardIsSound(const ReplyReader& card) {
  for (const char* key : kCardMembers) {
    const ReplyReader value = card[key];
    // A member that is null or reads as a 64-bit integer passes as it is; anything else must read
    // as a string of at most kMaxCardText, or the whole card is rejected.
    if (value.Value().isNull() || value.AsCheckedInt64()) continue;
    if (!value.AsCheckedString(kMaxCardText)) return false;
  }
  return true;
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
  // reportID is the reporting user's id sent as a number, while msgID stays text.
  request["reportID"] = static_cast<Json::Int64>(session.userID);
  return request;
}

// Index 0 and any index outside 1 to 3 fall to the default "1". Only index 2 sends otherText,
// unchanged, so an empty otherText is sent as empty.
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
  // Only the status returned by SendRequest decides; the reply's content is not read.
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
  const ReplyReader read(card);
  // Every card member is written, as an empty string when the card lacks it. A present member
  // keeps its JSON type, so a numeric region code goes back as a number.
  for (const char* key : kCardMembers) request[key] = read.Has(key) ? read[key].Value() : Json::Value("");
  request["nowLocationName"] = locationName;
  return request;
}

AddPublisherResult AddPublisher(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                                std::int64_t publisherId,
                                const std::function<std::string(const std::string& code)>& cityName) {
  Json::Value card;
  // A transport failure and a card the service did not accept both end as NoCard, before anything
  // is sent or stored.
  if (client.SendRequest(ContactCardRequest(session, publisherId), card) != 0) return AddPublisherResult::NoCard;
  const ReplyReader read(card);
  if (read.Int("state") != 1 || !CardIsSound(read)) return AddPublisherResult::NoCard;
  // The region code may be text or a number; cityName gets it as text, and its result goes both
  // into the request and into the local row.
  const std::string location = cityName(read.TextOrNumber("nowLocation"));
  const ContactReply added = SendContactRequest(client, AddPublisherRequest(session, card, location));
  // A zero or negative addressId counts as failure even with state 1, so no local row is written
  // without the service's id.
  if (added.state != 1 || added.addressId <= 0) return AddPublisherResult::NotAdded;
  Contact contact;
  contact.addressBookId = added.addressId;
  contact.friendId = publisherId;
  contact.name = read.TextOrNumber("trueName");
  contact.company = read.TextOrNumber("company");
  contact.mobile = read.TextOrNumber("mobile");
  contact.phone = read.TextOrNumber("phone");
  contact.fax = read.TextOrNumber("fax");
  contact.email = read.TextOrNumber("email");
  contact.url = read.TextOrNumber("url");
  contact.city = location;
  contact.address = read.TextOrNumber("detailAddr");
  contact.other = read.TextOrNumber("other");
  const AddressBookStore book(mainDbPath, static_cast<std::int64_t>(session.userID));
  // A false Insert still leaves the contact on the service side, which is why it is reported
  // separately from NotAdded.
  return book.Insert(contact) ? AddPublisherResult::Added : AddPublisherResult::AddedNotStored;
}

std::optional<ListingRecord> FetchListing(RequestClient& client, const UserSessionData& session, std::int32_t id) {
  Json::Value reply;
  if (client.SendRequest(ListingByIdRequest(session, id), reply) != 0) return std::nullopt;
  const ReplyReader result = ReplyReader(reply)["result"];
  // A reply for a different id, or a result that is not an object, gives nothing rather than a
  // wrong listing.
  if (!result.IsObject() || result.CheckedInt("id") != id) return std::nullopt;
  return ListingFromReply(result);
}

}  // namespace ygz
