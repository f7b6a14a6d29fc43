/*
 * Turns a Listing into the JSON object that replies carry. The two ids and the time are cast to
 * Json::Int64. The fields startCode and originId are left out of the object.
 */
#include "listing_json.h"

namespace ygz::service {

Json::Value ListingToJson(const Listing& listing) {
  Json::Value item(Json::objectValue);
  item["id"] = static_cast<Json::Int64>(listing.id);
  item["userID"] = static_cast<Json::Int64>(listing.userID);
  item["msgType"] = listing.msgType;
  item["startCity"] = listing.startCity;
  item["endCity"] = listing.endCity;
  item["contact"] = listing.contact;
  item["phone"] = listing.phone;
  item["content"] = listing.content;
  item["state"] = listing.state;
  item["userLevel"] = listing.userLevel;
  item["addTime"] = static_cast<Json::Int64>(listing.addTime);
  return item;
}

}  // namespace ygz::service
