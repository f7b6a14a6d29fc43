#include "board/ui/row_image_list.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "controls/ui/resource_data.h"
#include "controls/ui/win_handles.h"
#include "list_icons.h"

namespace ygz::ui {

namespace {

constexpr int kSize = 25;
constexpr int kIcons[] = {IDI_ROW_VEHICLE,      IDI_ROW_CARGO,       IDI_ROW_DEALT, IDI_ROW_OPEN,
                          IDI_ROW_LEVEL_BASIC, IDI_ROW_LEVEL_HIGHER, IDI_ROW_SPARE, IDI_ROW_NONE};
constexpr int kCount = static_cast<int>(std::size(kIcons));
// An icon image's rows: 4 bytes a pixel, and a 1-bit mask padded to 32 bits.
constexpr std::size_t kN = kSize;
constexpr std::size_t kColourRow = kN * 4;
constexpr std::size_t kIconMaskRow = (kN + 31) / 32 * 4;

// The 32-bit 25×25 image of an icon resource as stored: a bitmap header,
// the colour rows and the mask rows, both bottom-up.
const BITMAPINFOHEADER* IconImage(HINSTANCE instance, int id) {
  const std::string_view directory = LoadResourceBytes(RT_GROUP_ICON, id, instance);
  if (directory.empty()) return nullptr;
  auto* entries = reinterpret_cast<BYTE*>(const_cast<char*>(directory.data()));
  const int iconId = LookupIconIdFromDirectoryEx(entries, TRUE, kSize, kSize, LR_DEFAULTCOLOR);
  const std::string_view image = iconId ? LoadResourceBytes(RT_ICON, iconId, instance) : std::string_view{};
  if (image.size() < sizeof(BITMAPINFOHEADER) + (kColourRow + kIconMaskRow) * kN) return nullptr;
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
  if (header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth != kSize || header->biHeight != 2 * kSize ||
      header->biBitCount != 32 || header->biCompression != BI_RGB) {
    return nullptr;
  }
  return header;
}

}  // namespace

HIMAGELIST CreateRowImageListFromIcons(HINSTANCE instance) {
  HIMAGELIST list = ImageList_Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, kCount, 0);
  if (!list) return nullptr;
  for (int id : kIcons) {
    HICON icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, kSize, kSize, 0));
    if (!icon) {
      ImageList_Destroy(list);
      return nullptr;
    }
    ImageList_AddIcon(list, icon);
    DestroyIcon(icon);
  }
  return list;
}

HIMAGELIST CreateRowImageList(HINSTANCE instance) {
  // All icons side by side in one colour and one mask bitmap, added in one
  // call: under Wine each ImageList_AddIcon took about 4 ms of the main
  // window's start.
  std::vector<const BITMAPINFOHEADER*> images;
  for (int id : kIcons) {
    const BITMAPINFOHEADER* image = IconImage(instance, id);
    if (!image) return CreateRowImageListFromIcons(instance);
    images.push_back(image);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSize * kCount;
  info.bmiHeader.biHeight = kSize;  // bottom-up like the icons' rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  OwnedBitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // A monochrome bitmap's rows are whole 16-bit words, top-down.
  constexpr std::size_t kMaskRow = (kN * kCount + 15) / 16 * 2;
  std::vector<BYTE> maskBits(kMaskRow * kN, 0);
  if (!colour || !bits) return CreateRowImageListFromIcons(instance);
  auto* pixels = static_cast<BYTE*>(bits);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto* source = reinterpret_cast<const BYTE*>(images[i] + 1);
    const BYTE* sourceMask = source + kColourRow * kN;
    for (std::size_t row = 0; row < kN; ++row) {
      std::memcpy(pixels + row * kColourRow * kCount + i * kColourRow, source + row * kColourRow, kColourRow);
      // Mask row `row` counts from the bottom; the mask bitmap's from the top.
      BYTE* target = maskBits.data() + (kN - 1 - row) * kMaskRow;
      const BYTE* from = sourceMask + row * kIconMaskRow;
      for (std::size_t x = 0; x < kN; ++x) {
        if (from[x / 8] & (0x80 >> (x % 8))) {
          const std::size_t at = i * kN + x;
          target[at / 8] = static_cast<BYTE>(target[at / 8] | (0x80 >> (at % 8)));
        }
      }
    }
  }
  OwnedBitmap mask(CreateBitmap(kSize * kCount, kSize, 1, 1, maskBits.data()));
  if (!mask) return CreateRowImageListFromIcons(instance);
  HIMAGELIST list = ImageList_Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, kCount, 0);
  if (!list) return nullptr;
  if (ImageList_Add(list, colour.Get(), mask.Get()) != 0 || ImageList_GetImageCount(list) != kCount) {
    ImageList_Destroy(list);
    return CreateRowImageListFromIcons(instance);
  }
  return list;
}

}  // namespace ygz::ui
