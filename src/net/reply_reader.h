#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// Checked reading of a reply from the service. A member that is missing,
// null or of another JSON type reads as "" or 0 (an object or array view of
// it as empty); reading never throws, whatever the reply holds. Integers
// accept JSON integers and integral numbers in range; texts accept strings
// only. The Checked forms tell such a member apart (nullopt) where a reply
// must be refused rather than read as 0 or "".
//
// This is the one place that calls the JSON library's as...() accessors on
// service data (the host test reply_access_check_test keeps it so).
class ReplyReader {
 public:
  explicit ReplyReader(const Json::Value& value) : value_(&value) {}

  const Json::Value& Value() const { return *value_; }
  bool IsObject() const { return value_->isObject(); }
  bool IsArray() const { return value_->isArray(); }
  bool Has(std::string_view key) const;

  // Members of an object.
  ReplyReader operator[](std::string_view key) const;
  std::string String(std::string_view key) const;
  int Int(std::string_view key) const;
  std::int64_t Int64(std::string_view key) const;
  double Double(std::string_view key) const;
  // A text, or a number written as decimal text (some members come either
  // way); "" for anything else.
  std::string TextOrNumber(std::string_view key) const;

  // nullopt when the member is missing, null, of another type, out of the
  // type's range or (texts) longer than maxBytes.
  std::optional<std::int64_t> CheckedInt64(std::string_view key) const;
  std::optional<int> CheckedInt(std::string_view key) const;
  std::optional<std::string> CheckedString(std::string_view key, std::size_t maxBytes) const;

  // Items of an array (0 items when it is not one).
  unsigned Size() const;
  ReplyReader operator[](unsigned index) const;

  // The value itself.
  std::string AsString() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  std::string AsTextOrNumber() const;
  std::optional<std::int64_t> AsCheckedInt64() const;
  std::optional<int> AsCheckedInt() const;
  std::optional<std::string> AsCheckedString(std::size_t maxBytes) const;

 private:
  const Json::Value* value_;
};

}  // namespace ygz
