#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ygz::service {

// Pictures the stand-in draws itself (24-bit BMP files, which every image
// decoder reads): no photo or picture of anyone real is ever served.

// A verification picture showing the digits of code.
std::string VerifyCodePicture(std::string_view code);

// The photo of a made-up test identity: a plain silhouette on a coloured
// background, different for each number.
std::string TestIdentityPhoto(int number);

}  // namespace ygz::service
