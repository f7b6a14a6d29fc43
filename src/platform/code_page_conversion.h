#pragma once

#include <string>
#include <string_view>

namespace ygz {

// Text in memory is UTF-8. GBK (code page 936) appears only where the
// service sends it (the decrypted login reply); convert at that one place.
// Characters that cannot be converted become '?'; nothing is dropped.
// Defined by the platform: iconv on the host, the Windows API on Windows.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace ygz
