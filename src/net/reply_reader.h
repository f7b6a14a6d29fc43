#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ygz {

// Checked reading of a reply from the service. A member that is missing,
// null or of another JSON type reads as "" or 0 (an object or array view of
// it as empty); reading never throws, whatever the reply holds. Integers
// accept JSON integers and integral numbers in range; texts accept strings
// only.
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

  // Items of an array (0 items when it is not one).
  unsigned Size() const;
  ReplyReader operator[](unsigned index) const;

  // The value itself.
  std::string AsString() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;

 private:
  const Json::Value* value_;
};

}  // namespace ygz
