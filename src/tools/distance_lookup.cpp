/*
 * Finds the road distance between two places. Placeholder fields give nothing, and each field is
 * cut to its first place. The local Distance table is consulted in both orders, and only on a miss
 * does the caller's sender ask the service. An acceptable answer is inserted through the same
 * table object, so the next lookup of that pair stays local.
 */
#include "tools/distance_lookup.h"

#include "net/operations.h"
#include "net/reply_reader.h"
#include "store/city_tables.h"

namespace ygz {

namespace {

// The limit is in bytes of the reply's text.
constexpr std::size_t kMaxDistanceText = 64;

}  // namespace

std::string FirstPlace(const std::string& names) {
  const std::size_t blank = names.find(' ');
  // For example, "Beijing Tianjin" gives "Beijing". A text with no blank, or with a blank first,
  // comes back whole.
  if (blank == std::string::npos || blank == 0) return names;
  return names.substr(0, blank);
}

std::string DistanceLookup(const std::string& mainDbPath, const std::string& userName, const std::string& userPwd,
                           const std::string& start, const std::string& destination, const DistanceSender& send) {
  // The placeholders are matched by exact text only.
  if (start == kStartPlaceholder || destination == kDestinationPlaceholder) return {};
  const std::string from = FirstPlace(start);
  const std::string to = FirstPlace(destination);

  DistanceTable known;
  // The four bound values ask for the pair both ways, so (A,B) and (B,A) find the same row.
  known.SetFilter("(Address1 = ? and Address2 = ?) or (Address1 = ? and Address2 = ?)", {from, to, to, from});
  // If the table cannot be opened, the lookup goes to the service, and IsOpen later stays false,
  // so nothing is stored.
  if (known.Open(mainDbPath) && !known.IsEOF()) return known.Distance;

  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kDistance);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  request["startCity"] = from;
  request["endCity"] = to;
  Json::Value reply;
  // A nonzero result from the sender means failure, and nothing is remembered.
  if (send(request, reply) != 0) return {};
  // A distance is a number of kilometres, as text or a number; anything
  // longer is none, and is not remembered.
  const std::string distance = ReplyReader(reply)["result"].TextOrNumber("distance");
  if (distance.empty() || distance.size() > kMaxDistanceText) return {};
  // The pair is stored in the order asked, and a failed insert is ignored: the distance is still
  // returned.
  if (known.IsOpen())
    static_cast<void>(known.ExeSQL("insert into Distance values (?, ?, ?)", {from, to, distance}));
  return distance;
}

}  // namespace ygz
