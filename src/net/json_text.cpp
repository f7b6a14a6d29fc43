#include "net/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace ygz {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four digits of a \u escape at text[pos], or -1.
long ReadEscape(const std::string& text, std::size_t pos) {
  if (pos + 6 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u') return -1;
  long value = 0;
  for (std::size_t i = pos + 2; i < pos + 6; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void AppendUtf8(std::string& out, unsigned long cp) {
  char bytes[4];
  std::size_t length = 0;
  if (cp < 0x80) {
    bytes[length++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    bytes[length++] = static_cast<char>(0xC0 | (cp >> 6));
    bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    bytes[length++] = static_cast<char>(0xE0 | (cp >> 12));
    bytes[length++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    bytes[length++] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[length++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  out.append(bytes, length);
}

// The styled writer escapes every character outside ASCII; turn those escapes
// (and surrogate pairs) back into UTF-8. Escapes of control characters stay.
std::string UnescapeNonAscii(const std::string& styled) {
  std::string out;
  out.reserve(styled.size());
  for (std::size_t i = 0; i < styled.size();) {
    if (styled[i] != '\\') {
      // The text up to the next escape in one piece.
      const std::size_t next = std::min(styled.find('\\', i), styled.size());
      out.append(styled, i, next - i);
      i = next;
      continue;
    }
    const long cp = ReadEscape(styled, i);
    if (cp < 0x80) {  // another escape, or \u of a control character
      out.append(styled, i, 2);
      i += 2;
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      const long low = ReadEscape(styled, i + 6);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((static_cast<unsigned long>(cp) - 0xD800) << 10) +
                            (static_cast<unsigned long>(low) - 0xDC00));
        i += 12;
        continue;
      }
    }
    AppendUtf8(out, static_cast<unsigned long>(cp));
    i += 6;
  }
  return out;
}

}  // namespace

std::string WriteStyledJson(const Json::Value& value) {
  Json::StyledWriter writer;
  return UnescapeNonAscii(writer.write(value));
}

bool ParseJson(std::string_view text, Json::Value& value) {
  value = Json::Value();
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return true;
  } catch (const std::exception&) {
    // The reader throws when nesting exceeds its stack limit.
  }
  value = Json::Value();
  return false;
}

}  // namespace ygz
