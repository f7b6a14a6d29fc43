#include "board/ui/row_image_list.h"

#include <cstring>
#include <vector>

#include "controls/ui/win_handles.h"
#include "list_icons.h"

namespace ygz::ui {

namespace {

constexpr int kSize = 25;
constexpr int kIcons[] = {IDI_ROW_VEHICLE,      IDI_ROW_CARGO,       IDI_ROW_DEALT, IDI_ROW_OPEN,
                          IDI_ROW_LEVEL_BASIC, IDI_ROW_LEVEL_HIGHER, IDI_ROW_SPARE, IDI_ROW_NONE};
constexpr int kCount = static_cast<int>(std::size(kIcons));

// The 32-bit 25×25 image of an icon resource as stored: a bitmap header,
// the colour rows and the mask rows, both bottom-up.
const BITMAPINFOHEADER* IconImage(HINSTANCE instance, int id) {
  HRSRC group = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3 + 11));  // RT_GROUP_ICON
  HGLOBAL groupData = group ? LoadResource(instance, group) : nullptr;
  auto* directory = groupData ? static_cast<BYTE*>(LockResource(groupData)) : nullptr;
  if (!directory) return nullptr;
  const int iconId = LookupIconIdFromDirectoryEx(directory, TRUE, kSize, kSize, LR_DEFAULTCOLOR);
  HRSRC icon = iconId ? FindResourceW(instance, MAKEINTRESOURCEW(iconId), MAKEINTRESOURCEW(3)) : nullptr;  // RT_ICON
  HGLOBAL iconData = icon ? LoadResource(instance, icon) : nullptr;
  const auto* header = iconData ? static_cast<const BITMAPINFOHEADER*>(LockResource(iconData)) : nullptr;
  if (!header || SizeofResource(instance, icon) < sizeof(BITMAPINFOHEADER) || header->biSize != sizeof(BITMAPINFOHEADER) ||
      header->biWidth != kSize || header->biHeight != 2 * kSize || header->biBitCount != 32 || header->biCompression != BI_RGB) {
    return nullptr;
  }
  const DWORD colourBytes = kSize * kSize * 4;
  const DWORD maskBytes = ((kSize + 31) / 32) * 4 * kSize;
  if (SizeofResource(instance, icon) < sizeof(BITMAPINFOHEADER) + colourBytes + maskBytes) return nullptr;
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
  const int maskStride = ((kSize * kCount + 15) / 16) * 2;
  std::vector<BYTE> maskBits(static_cast<std::size_t>(maskStride) * kSize, 0);
  if (!colour || !bits) return CreateRowImageListFromIcons(instance);
  auto* pixels = static_cast<BYTE*>(bits);
  const int iconMaskStride = ((kSize + 31) / 32) * 4;
  for (int i = 0; i < kCount; ++i) {
    const auto* source = reinterpret_cast<const BYTE*>(images[static_cast<std::size_t>(i)] + 1);
    const BYTE* sourceMask = source + kSize * kSize * 4;
    for (int row = 0; row < kSize; ++row) {
      std::memcpy(pixels + (static_cast<std::size_t>(row) * kSize * kCount + static_cast<std::size_t>(i) * kSize) * 4,
                  source + static_cast<std::size_t>(row) * kSize * 4, kSize * 4);
      // Mask row `row` counts from the bottom; the mask bitmap's from the top.
      BYTE* target = maskBits.data() + static_cast<std::size_t>(kSize - 1 - row) * static_cast<std::size_t>(maskStride);
      const BYTE* from = sourceMask + static_cast<std::size_t>(row) * static_cast<std::size_t>(iconMaskStride);
      for (int x = 0; x < kSize; ++x) {
        if (from[x / 8] & (0x80 >> (x % 8))) {
          const int at = i * kSize + x;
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
