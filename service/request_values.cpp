/*
 * Reads typed values out of decoded JSON request objects. Missing, mistyped or malformed members
 * become empty optionals or defaults, and every text-to-integer step goes through ParseInteger.
 */
#include "request_values.h"

#include <charconv>

namespace ygz::service {
namespace {

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, overflow and trailing characters such as "12a". from_chars accepts a
  // leading '-' but not '+' or spaces.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

const Json::Value* FindMember(const Json::Value& object, std::string_view key) {
  if (!object.isObject()) return nullptr;
  return object.find(key.data(), key.data() + key.size());
}

std::optional<std::int64_t> IntegerMember(const Json::Value& object, std::string_view key) {
  const Json::Value* value = FindMember(object, key);
  if (!value) return std::nullopt;
  // A string member must hold only the integer, so "7 " or "7.0" read as nothing.
  if (value->isString()) return ParseInteger(value->asString());
  if (value->isInt64()) return value->asInt64();
  return std::nullopt;
}

std::optional<std::string> TextMember(const Json::Value& object, std::string_view key) {
  const Json::Value* value = FindMember(object, key);
  if (!value || !value->isString()) return std::nullopt;
  return value->asString();
}

std::optional<std::string> OptionalTextMember(const Json::Value& object, std::string_view key) {
  const Json::Value* value = FindMember(object, key);
  if (!value) return std::string();
  if (!value->isString()) return std::nullopt;
  return value->asString();
}

std::optional<std::int64_t> IdOrEmptyMember(const Json::Value& object, std::string_view key) {
  const Json::Value* value = FindMember(object, key);
  if (!value || value->isNull() || (value->isString() && value->asString().empty())) return 0;
  if (value->isString()) {
    const std::string text = value->asString();
    // Checking the first character refuses "-5", which ParseInteger alone would accept.
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    return ParseInteger(text);
  }
  if (value->isInt64() && value->asInt64() >= 0) return value->asInt64();
  return std::nullopt;
}

std::optional<std::vector<std::int64_t>> IdList(std::string_view text, std::size_t maxCount) {
  std::vector<std::int64_t> ids;
  while (true) {
    std::size_t comma = text.find(',');
    std::optional<std::int64_t> id = ParseInteger(text.substr(0, comma));
    // The size check runs before the push, so with maxCount 2 the text "1,2,3" fails on its third
    // part. Empty parts, zero and negatives fail as well.
    if (!id || *id <= 0 || ids.size() == maxCount) return std::nullopt;
    ids.push_back(*id);
    if (comma == std::string_view::npos) return ids;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace ygz::service
