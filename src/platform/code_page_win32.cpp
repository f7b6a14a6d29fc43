// Windows implementation of the code-page seam: by way of UTF-16.
#include "platform/code_page_conversion.h"
#include "platform/wide_text.h"

namespace ygz {

namespace {

constexpr unsigned kGbk = 936;
constexpr unsigned kUtf8 = 65001;  // CP_UTF8

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return ui::NarrowTo(ui::WidenFrom(gbk, kGbk), kUtf8); }

std::string Utf8ToGbk(std::string_view utf8) { return ui::NarrowTo(ui::WidenFrom(utf8, kUtf8), kGbk); }

}  // namespace ygz
