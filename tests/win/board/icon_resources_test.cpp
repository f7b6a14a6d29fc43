// The program's icons as a user sees them: each group icon, loaded under an
// English and a Chinese UI language, shows the picture of its own .ico file,
// and no icon image is there in two languages (images numbered twice show
// another icon's picture, depending on the UI language).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/ui/row_image_list.h"
#include "controls/ui/win_handles.h"
#include "list_icons.h"
#include "main_window.h"
#include "resource.h"
#include "win/support/service_fixture.h"

namespace {

struct IconCase {
  int id;
  const char* file;  // below resources/
};

constexpr IconCase kIcons[] = {
    {IDI_YGZ, "skin/app.ico"},
    {IDI_BOARD_OFFLINE, "skin/offline.ico"},
    {IDI_ROW_VEHICLE, "icons/row_vehicle.ico"},
    {IDI_ROW_CARGO, "icons/row_cargo.ico"},
    {IDI_ROW_DEALT, "icons/row_dealt.ico"},
    {IDI_ROW_OPEN, "icons/row_open.ico"},
    {IDI_ROW_LEVEL_BASIC, "icons/row_level_basic.ico"},
    {IDI_ROW_LEVEL_HIGHER, "icons/row_level_higher.ico"},
    {IDI_ROW_SPARE, "icons/row_spare.ico"},
};

#pragma pack(push, 1)
struct IcoEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes, offset;
};
#pragma pack(pop)

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(ygz::test::WinePath(path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sizes of the images of an .ico file, and an icon made from the image of
// one size with the system's own decoder.
std::vector<int> IcoSizes(const std::vector<char>& ico) {
  std::vector<int> sizes;
  if (ico.size() < 6) return sizes;
  const WORD count = *reinterpret_cast<const WORD*>(ico.data() + 4);
  for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(IcoEntry) <= ico.size(); ++i) {
    const auto* entry = reinterpret_cast<const IcoEntry*>(ico.data() + 6 + i * sizeof(IcoEntry));
    sizes.push_back(entry->width == 0 ? 256 : entry->width);
  }
  return sizes;
}

HICON IcoImage(std::vector<char>& ico, int size) {
  const WORD count = *reinterpret_cast<const WORD*>(ico.data() + 4);
  for (WORD i = 0; i < count; ++i) {
    const auto* entry = reinterpret_cast<const IcoEntry*>(ico.data() + 6 + i * sizeof(IcoEntry));
    if ((entry->width == 0 ? 256 : entry->width) != size || entry->offset + entry->bytes > ico.size()) continue;
    return CreateIconFromResourceEx(reinterpret_cast<BYTE*>(ico.data() + entry->offset), entry->bytes, TRUE,
                                    0x00030000, size, size, 0);
  }
  return nullptr;
}

// The colour and alpha of every pixel, top row first.
std::vector<std::uint32_t> Pixels(HICON icon, int size) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  const ygz::ui::OwnedBitmap colour(info.hbmColor);
  const ygz::ui::OwnedBitmap mask(info.hbmMask);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const ygz::ui::WindowDc screen;
  if (GetDIBits(screen.Get(), colour.Get(), 0, size, pixels.data(), &format, DIB_RGB_COLORS) != size) return {};
  return pixels;
}

BOOL CALLBACK CountLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int Languages(LPCWSTR type, int id) {
  int count = 0;
  EnumResourceLanguagesW(GetModuleHandleW(nullptr), type, MAKEINTRESOURCEW(id), CountLanguage,
                         reinterpret_cast<LONG_PTR>(&count));
  return count;
}

// The image numbers a group icon names.
std::vector<int> GroupImages(int id) {
  std::vector<int> images;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_GROUP_ICON);
  if (!found) return images;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  const WORD count = *reinterpret_cast<const WORD*>(data + 4);
  for (WORD i = 0; i < count; ++i) images.push_back(*reinterpret_cast<const WORD*>(data + 6 + i * 14 + 12));
  return images;
}

TEST(IconResources, EveryIconAndImageIsThereInOneLanguageOnly) {
  for (const IconCase& icon : kIcons) {
    SCOPED_TRACE(icon.file);
    EXPECT_EQ(Languages(RT_GROUP_ICON, icon.id), 1);
    const std::vector<int> images = GroupImages(icon.id);
    EXPECT_FALSE(images.empty());
    for (int image : images) EXPECT_EQ(Languages(RT_ICON, image), 1) << "image " << image;
  }
}

TEST(IconResources, EachIconShowsItsOwnPictureUnderEnglishAndChineseUiLanguages) {
  for (const LANGID language : {LANGID(0x0409), LANGID(0x0804)}) {
    SCOPED_TRACE(language);
    SetThreadUILanguage(language);
    // A double-zero-terminated list of hexadecimal language numbers.
    const wchar_t* preferred = language == 0x0409 ? L"0409\0" : L"0804\0";
    ULONG count = 0;
    SetThreadPreferredUILanguages(MUI_LANGUAGE_ID, preferred, &count);
    for (const IconCase& icon : kIcons) {
      SCOPED_TRACE(icon.file);
      std::vector<char> ico = ReadFile(std::string(YGZ_SOURCE_DIR) + "/resources/" + icon.file);
      const std::vector<int> sizes = IcoSizes(ico);
      ASSERT_FALSE(sizes.empty());
      for (int size : sizes) {
        HICON loaded = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon.id), IMAGE_ICON, size, size, 0));
        HICON source = IcoImage(ico, size);
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(source, nullptr);
        const std::vector<std::uint32_t> shown = Pixels(loaded, size);
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(shown == Pixels(source, size)) << size << "x" << size;
        DestroyIcon(loaded);
        DestroyIcon(source);
      }
    }
  }
}

}  // namespace

// The row icons' image list is built from the resources' bits in one strip;
// every icon draws exactly as the same icon added through an HICON does, on
// the row colours and without a background.
TEST(RowImageList, DrawsLikeIconsAddedOneByOne) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HIMAGELIST strip = ygz::ui::CreateRowImageList(instance);
  HIMAGELIST reference = ygz::ui::CreateRowImageListFromIcons(instance);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(ImageList_GetImageCount(strip), 8);
  ASSERT_EQ(ImageList_GetImageCount(reference), 8);
  auto draw = [](HIMAGELIST list, int index, COLORREF background, UINT style) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 25, -25, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    ygz::ui::OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ygz::ui::OwnedDc dc(CreateCompatibleDC(nullptr));
    std::vector<std::uint32_t> pixels(25 * 25);
    if (!bitmap || !dc || !bits) return pixels;
    {
      const ygz::ui::ScopedSelect select(dc.Get(), bitmap.Get());
      const ygz::ui::OwnedBrush brush(CreateSolidBrush(background));
      const RECT all{0, 0, 25, 25};
      FillRect(dc.Get(), &all, brush.Get());
      ImageList_Draw(list, index, dc.Get(), 0, 0, style);
      GdiFlush();
      std::memcpy(pixels.data(), bits, pixels.size() * 4);
    }
    return pixels;
  };
  for (int index = 0; index < 8; ++index) {
    for (COLORREF background : {RGB(255, 255, 255), RGB(0xE8, 0xF0, 0xFA), RGB(0, 0, 0)}) {
      for (UINT style : {static_cast<UINT>(ILD_TRANSPARENT), static_cast<UINT>(ILD_NORMAL), static_cast<UINT>(ILD_MASK)}) {
        EXPECT_EQ(draw(strip, index, background, style), draw(reference, index, background, style))
            << "icon " << index << " on " << std::hex << background << " style " << style;
      }
    }
  }
  // A drawn icon is not the plain background: the list holds pictures.
  EXPECT_NE(draw(strip, 0, RGB(255, 255, 255), ILD_TRANSPARENT), draw(strip, 7, RGB(255, 255, 255), ILD_TRANSPARENT));
  ImageList_Destroy(strip);
  ImageList_Destroy(reference);
}
