// ygz-cli decode [--key K]: the plaintext (up to its first zero byte) of the
// hex text on standard input.
#include <ostream>

#include "cli_support.h"
#include "net/request_envelope.h"

namespace ygz::cli {

int RunDecode(const std::vector<std::string>& args, CommandIo& io) {
  std::string error;
  const auto options = ParseOptions(args, {"key"}, error);
  if (!options) return Fail(io, "decode", error, kExitUsage);
  const auto cipher = KeyOption(*options, error);
  if (!cipher) return Fail(io, "decode", error, kExitUsage);

  std::string text = ReadAll(io.in);
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && isSpace(text[start])) ++start;
  text.erase(0, start);
  if (text.size() % 2 != 0) return Fail(io, "decode", "odd number of hex digits");
  const auto plain = DecryptHex(text, *cipher);
  if (!plain) return Fail(io, "decode", "standard input is not hex text");
  io.out << *plain;
  return 0;
}

}  // namespace ygz::cli
