#include "board/ui/row_image_list.h"

#include "list_icons.h"

namespace ygz::ui {

HIMAGELIST CreateRowImageList(HINSTANCE instance) {
  static constexpr int kIcons[] = {IDI_ROW_VEHICLE,      IDI_ROW_CARGO,       IDI_ROW_DEALT, IDI_ROW_OPEN,
                                   IDI_ROW_LEVEL_BASIC, IDI_ROW_LEVEL_HIGHER, IDI_ROW_SPARE, IDI_ROW_NONE};
  HIMAGELIST list = ImageList_Create(25, 25, ILC_COLOR32 | ILC_MASK, 8, 0);
  if (!list) return nullptr;
  for (int id : kIcons) {
    HICON icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, 25, 25, 0));
    if (!icon) {
      ImageList_Destroy(list);
      return nullptr;
    }
    ImageList_AddIcon(list, icon);
    DestroyIcon(icon);
  }
  return list;
}

}  // namespace ygz::ui
