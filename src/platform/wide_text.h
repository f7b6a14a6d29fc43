#pragma once

// Text is UTF-8 in memory; Win32 calls take UTF-16. These convert at the
// call, and between UTF-16 and any other code page of Windows.
#include <string>
#include <string_view>

namespace ygz::ui {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The same for text in a Windows code page (936 is GBK).
std::wstring WidenFrom(std::string_view text, unsigned codePage);
std::string NarrowTo(std::wstring_view utf16, unsigned codePage);

}  // namespace ygz::ui
