/*
 * Draws small pictures in memory and encodes them as uncompressed 24-bit BMP files. A Canvas holds
 * a grid of pixels, every drawing call clips to its bounds through Set, and Bmp writes the headers
 * and rows. VerifyCodePicture renders a code's digits from the kDigits grid, scaled up over a
 * light background with speckles. TestIdentityPhoto builds a figure from three ellipses on one of
 * three background colours.
 */
#include "test_pictures.h"

#include <array>
#include <cstring>
#include <vector>

namespace ygz::service {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

class Canvas {
 public:
  // Pixels are stored row-major from the top, at index y*width+x, and all start as fill.
  Canvas(int width, int height, Rgb fill) : width_(width), height_(height), pixels_(width * height, fill) {}

  void Set(int x, int y, Rgb colour) {
    // Points outside the canvas are ignored, so shapes may run past the edges.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = colour;
  }
  void FillRect(int left, int top, int width, int height, Rgb colour) {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) Set(x, y, colour);
  }
  void FillEllipse(int cx, int cy, int rx, int ry, Rgb colour) {
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        // Offsets are divided by the radii, so the test is the unit circle. With cx 51 and rx 44,
        // the end columns 7 and 95 give dx of ±1 and are still drawn.
        const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
      }
  }

  // Bottom-up 24-bit rows padded to four bytes.
  std::string Bmp() const {
    // Each row is rounded up to a multiple of four bytes: width 102 gives 306 bytes, padded to
    // 308.
    const int stride = (width_ * 3 + 3) & ~3;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * height_);
    // The BMP file header and the 40-byte info header take 54 bytes ahead of the pixels. The zero
    // fill also provides the row padding and the header fields that are left unset.
    std::string file(54 + imageSize, '\0');
    auto put32 = [&file](std::size_t at, std::uint32_t value) {
      // Writes the value little-endian, the byte order BMP uses for its integers.
      for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    auto put16 = [&file](std::size_t at, std::uint16_t value) {
      file[at] = static_cast<char>(value & 0xFF);
      file[at + 1] = static_cast<char>(value >> 8);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width_));
    put32(22, static_cast<std::uint32_t>(height_));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < height_; ++y) {
      // Canvas row 0 is the top, but BMP stores the bottom row first, so canvas row y goes to file
      // row height-1-y.
      std::size_t row = 54 + static_cast<std::size_t>(height_ - 1 - y) * stride;
      for (int x = 0; x < width_; ++x) {
        const Rgb& p = pixels_[y * width_ + x];
        // BMP pixels are written in blue, green, red order.
        file[row + x * 3] = static_cast<char>(p.b);
        file[row + x * 3 + 1] = static_cast<char>(p.g);
        file[row + x * 3 + 2] = static_cast<char>(p.r);
      }
    }
    return file;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Digits 0-9 in a 5 x 7 grid, one row a byte, the leftmost pixel the
// highest of the five bits.
constexpr std::array<std::array<std::uint8_t, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

}  // namespace

std::string VerifyCodePicture(std::string_view code) {
  constexpr int kScale = 3;
  constexpr int kAdvance = 6 * kScale + 2;
  // Each character takes kAdvance = 20 pixels, plus an 8-pixel margin. A four-digit code gives a
  // canvas 88 wide and 31 high.
  const int width = 8 + static_cast<int>(code.size()) * kAdvance;
  Canvas canvas(width, 7 * kScale + 10, {0xF2, 0xF2, 0xE6});
  // A few speckles, so the picture looks like what it stands in for.
  for (int x = 0; x < width; x += 7) canvas.Set(x, (x * 5) % (7 * kScale + 10), {0xB0, 0xB0, 0xC8});
  const Rgb ink{0x20, 0x3A, 0x8C};
  int left = 6;
  for (char ch : code) {
    // A non-digit draws nothing but still takes up its space.
    if (ch >= '0' && ch <= '9') {
      const auto& glyph = kDigits[static_cast<std::size_t>(ch - '0')];
      // Each set bit becomes a kScale by kScale square, placed 5 pixels below the top edge.
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (glyph[static_cast<std::size_t>(row)] & (0x10 >> col))
            canvas.FillRect(left + col * kScale, 5 + row * kScale, kScale, kScale, ink);
    }
    left += kAdvance;
  }
  return canvas.Bmp();
}

std::string TestIdentityPhoto(int number) {
  static constexpr std::array<Rgb, 3> kBackgrounds{{{0x4A, 0x90, 0xD9}, {0xD9, 0x5A, 0x4A}, {0x6A, 0xB0, 0x5A}}};
  // The number picks the background modulo three, so 4 gives the second colour.
  const Rgb background = kBackgrounds[static_cast<std::size_t>(number) % kBackgrounds.size()];
  Canvas canvas(102, 126, background);
  const Rgb figure{0x3A, 0x3A, 0x48};
  // The body, face and top ellipses are drawn in that order, each over the one before. The body,
  // centred at y 122 with radius 34, runs past the bottom edge and is clipped.
  canvas.FillEllipse(51, 122, 44, 34, figure);
  canvas.FillEllipse(51, 52, 22, 27, {0xF0, 0xD2, 0xB4});
  canvas.FillEllipse(51, 32, 23, 12, figure);
  return canvas.Bmp();
}

}  // namespace ygz::service
