/*
 * Implements ReplyReader as a pointer view over a Json::Value. Indexing a non-object, a missing
 * member, a non-array or an out-of-range item yields a view of one shared null value, so a chain
 * such as reader["a"][2] always ends in something readable. Each keyed reader indexes first and
 * then calls the matching As form. The unchecked As forms are the checked ones with a default of 0
 * or "".
 */
#include "net/reply_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/clean_text.h"

namespace ygz {
namespace {

// A function-local static gives views of missing members a target that lives for the whole
// program, because a ReplyReader holds only a pointer to its value.
const Json::Value& NullValue() {
  static const Json::Value null;
  return null;
}

}  // namespace

bool ReplyReader::Has(std::string_view key) const {
  // find is given the key's begin and end, so a string_view key needs no terminating NUL.
  return value_->isObject() && value_->find(key.data(), key.data() + key.size()) != nullptr;
}

ReplyReader ReplyReader::operator[](std::string_view key) const {
  if (!value_->isObject()) return ReplyReader(NullValue());
  const Json::Value* member = value_->find(key.data(), key.data() + key.size());
  return ReplyReader(member ? *member : NullValue());
}

ReplyReader ReplyReader::operator[](unsigned index) const {
  // The index is checked here, so an out-of-range index reads as null instead of being passed to
  // the library's operator[].
  if (!value_->isArray() || index >= value_->size()) return ReplyReader(NullValue());
  return ReplyReader((*value_)[static_cast<Json::ArrayIndex>(index)]);
}

// Because a non-array has size 0, a loop over Size() on an object or a missing member runs no
// times.
unsigned ReplyReader::Size() const { return value_->isArray() ? value_->size() : 0; }

std::string ReplyReader::String(std::string_view key) const { return (*this)[key].AsString(); }
int ReplyReader::Int(std::string_view key) const { return (*this)[key].AsInt(); }
std::int64_t ReplyReader::Int64(std::string_view key) const { return (*this)[key].AsInt64(); }
double ReplyReader::Double(std::string_view key) const { return (*this)[key].AsDouble(); }

std::string ReplyReader::TextOrNumber(std::string_view key) const { return (*this)[key].AsTextOrNumber(); }
std::optional<std::int64_t> ReplyReader::CheckedInt64(std::string_view key) const {
  return (*this)[key].AsCheckedInt64();
}
std::optional<int> ReplyReader::CheckedInt(std::string_view key) const { return (*this)[key].AsCheckedInt(); }
std::optional<std::string> ReplyReader::CheckedString(std::string_view key, std::size_t maxBytes) const {
  return (*this)[key].AsCheckedString(maxBytes);
}

std::string ReplyReader::AsString() const {
  return AsCheckedString(std::numeric_limits<std::size_t>::max()).value_or(std::string());
}

int ReplyReader::AsInt() const {
  const std::int64_t v = AsInt64();
  // A value outside int reads as 0 rather than being truncated; for example, 3000000000 gives 0.
  return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ? static_cast<int>(v) : 0;
}

std::int64_t ReplyReader::AsInt64() const { return AsCheckedInt64().value_or(0); }

std::optional<std::int64_t> ReplyReader::AsCheckedInt64() const {
  switch (value_->type()) {
    case Json::intValue:
      return value_->asInt64();
    case Json::uintValue:
      // A uintValue above the int64 maximum, such as 2^63, has no int64 form and is refused.
      if (value_->isInt64()) return value_->asInt64();
      return std::nullopt;
    case Json::realValue: {
      const double d = value_->asDouble();
      // Integral numbers strictly inside the 64-bit range convert exactly.
      if (std::isfinite(d) && std::trunc(d) == d && d > -9.2e18 && d < 9.2e18) return static_cast<std::int64_t>(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<int> ReplyReader::AsCheckedInt() const {
  const std::optional<std::int64_t> v = AsCheckedInt64();
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<std::string> ReplyReader::AsCheckedString(std::size_t maxBytes) const {
  if (!value_->isString()) return std::nullopt;
  const char* begin = nullptr;
  const char* end = nullptr;
  // Measured before it is copied: an over-long text costs no copy.
  if (!value_->getString(&begin, &end) || static_cast<std::size_t>(end - begin) > maxBytes) return std::nullopt;
  // A broken byte becomes three (U+FFFD): the bound holds for what is given.
  std::string clean = CleanText(std::string_view(begin, static_cast<std::size_t>(end - begin)));
  // For example, with maxBytes 4, a 4-byte text holding one broken byte passes the first test but
  // cleans to 6 bytes and is refused here.
  if (clean.size() > maxBytes) return std::nullopt;
  return clean;
}

std::string ReplyReader::AsTextOrNumber() const {
  if (value_->isString()) return AsString();
  // Integral values, including a real such as 5.0, are written as integers ("5"), so only
  // non-integral reals and integers beyond int64 go on to to_chars.
  if (const std::optional<std::int64_t> whole = AsCheckedInt64()) return std::to_string(*whole);
  // isDouble also holds for integer types, so an unsigned value above the int64 range is written
  // in double form here.
  if (value_->isDouble()) {
    char text[32];
    // to_chars without a format gives the shortest text that reads back as the same double, so 2.5
    // gives "2.5"; 32 chars hold any such text.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value_->asDouble());
    if (error == std::errc()) return std::string(text, end);
  }
  return {};
}

// Unlike the integer readers, this accepts any numeric value, including integers beyond int64, as
// their double approximation.
double ReplyReader::AsDouble() const { return value_->isNumeric() ? value_->asDouble() : 0.0; }

}  // namespace ygz
