/*
 * Inserts each column with its title and width into the list view, at the index of its position in
 * the span.
 */
#include "publish/ui/list_columns.h"

#include <commctrl.h>

namespace ygz::ui {

void AddListColumns(HWND list, std::span<const ListColumn> columns) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = columns[i].width;
    ListView_InsertColumn(list, i, &column);
  }
}

}  // namespace ygz::ui
