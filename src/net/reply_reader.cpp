#include "net/reply_reader.h"

#include <cmath>
#include <limits>

namespace ygz {
namespace {

const Json::Value& NullValue() {
  static const Json::Value null;
  return null;
}

}  // namespace

bool ReplyReader::Has(std::string_view key) const {
  return value_->isObject() && value_->find(key.data(), key.data() + key.size()) != nullptr;
}

ReplyReader ReplyReader::operator[](std::string_view key) const {
  if (!value_->isObject()) return ReplyReader(NullValue());
  const Json::Value* member = value_->find(key.data(), key.data() + key.size());
  return ReplyReader(member ? *member : NullValue());
}

ReplyReader ReplyReader::operator[](unsigned index) const {
  if (!value_->isArray() || index >= value_->size()) return ReplyReader(NullValue());
  return ReplyReader((*value_)[static_cast<Json::ArrayIndex>(index)]);
}

unsigned ReplyReader::Size() const { return value_->isArray() ? value_->size() : 0; }

std::string ReplyReader::String(std::string_view key) const { return (*this)[key].AsString(); }
int ReplyReader::Int(std::string_view key) const { return (*this)[key].AsInt(); }
std::int64_t ReplyReader::Int64(std::string_view key) const { return (*this)[key].AsInt64(); }
double ReplyReader::Double(std::string_view key) const { return (*this)[key].AsDouble(); }

std::string ReplyReader::AsString() const { return value_->isString() ? value_->asString() : std::string(); }

int ReplyReader::AsInt() const {
  const std::int64_t v = AsInt64();
  return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ? static_cast<int>(v) : 0;
}

std::int64_t ReplyReader::AsInt64() const {
  switch (value_->type()) {
    case Json::intValue:
      return value_->asInt64();
    case Json::uintValue:
      return value_->isInt64() ? value_->asInt64() : 0;
    case Json::realValue: {
      const double d = value_->asDouble();
      // Integral numbers strictly inside the 64-bit range convert exactly.
      if (std::isfinite(d) && std::trunc(d) == d && d > -9.2e18 && d < 9.2e18) return static_cast<std::int64_t>(d);
      return 0;
    }
    default:
      return 0;
  }
}

double ReplyReader::AsDouble() const { return value_->isNumeric() ? value_->asDouble() : 0.0; }

}  // namespace ygz
