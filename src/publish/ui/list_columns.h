#pragma once

#include <windows.h>

#include <span>

// The column set-up the publishing list dialogs (history, draft box,
// re-publishing manager) share.
namespace ygz::ui {

struct ListColumn {
  const wchar_t* title;
  int width;
};

// Appends the columns to the list view, in order.
void AddListColumns(HWND list, std::span<const ListColumn> columns);

}  // namespace ygz::ui
