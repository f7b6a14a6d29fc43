/*
 * Runs the tool-bar customisation: two icon list views, the shown tools above and the available
 * ones below, filled from LoadToolLists and sharing one image list whose entries are cached per
 * tool id. Each move, add or remove writes to the database through the tool_customisation
 * functions and then calls Reload, which re-reads both lists and refills both views. Dragging from
 * the lower list is tracked by capturing the mouse on the dialog: BeginDrag, then DragMove on each
 * move, then Drop on button-up, or EndDrag on Esc or lost capture. PreTranslateMessage takes over
 * Enter, Esc and Delete from the dialog keyboard.
 */
#include "settings/ui/tool_bar_customize_dialog.h"

#include "board/tool_bar_plan.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_handles.h"
#include "controls/ui/win_text.h"
#include "settings_dialogs.h"

namespace ygz::ui {

namespace {

// Side in pixels of each picture and of the image list; the drag hotspot is its centre, (27, 27).
constexpr int kIconSize = 54;
constexpr COLORREF kIconBackground = RGB(255, 255, 255);
// Arrange lays items out in a grid of this many columns.
constexpr int kIconsPerRow = 10;

// Reads the selection mark rather than the selected set, so it is -1 when no item is marked;
// callers range-check it against lists_.
int SelectionMark(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0)); }

// Selects and focuses one item, makes it the mark that MoveSelected and RemoveSelected read next,
// and scrolls it into view.
void Select(HWND list, int index) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
  SendMessageW(list, LVM_SETSELECTIONMARK, 0, index);
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

// True only for a non-null window whose class is the list-view class; DragMove uses this to choose
// the no-drop cursor, and the Enter handling uses it to avoid clicking a list.
bool IsListView(HWND window) {
  wchar_t name[32] = L"";
  return window && GetClassNameW(window, name, 32) && lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

}  // namespace

ToolBarCustomizeDialog::ToolBarCustomizeDialog(std::string mainDbPath, std::function<void()> onClosed)
    : DialogBase(IDD_TOOLBAR_CUSTOMIZE), mainDbPath_(std::move(mainDbPath)), onClosed_(std::move(onClosed)) {}

ToolBarCustomizeDialog::~ToolBarCustomizeDialog() { DestroyWindowNow(); }

// The tool's picture is its tool-bar button's picture on the list's white,
// scaled to the icon size.
int ToolBarCustomizeDialog::ImageFor(const ToolIcon& tool) {
  // Each tool id is drawn once; a failed add is cached as -1 too, so its warning appears once per
  // tool.
  const auto known = imageOfTool_.find(tool.id);
  if (known != imageOfTool_.end()) return known->second;
  const WindowDc screen(nullptr);
  OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), kIconSize, kIconSize));
  OwnedDc dc(CreateCompatibleDC(screen.Get()));
  int index = -1;
  // Without a bitmap or DC nothing is added and index stays -1, which is reported below.
  if (bitmap && dc) {
    {
      // The selection ends with this block, so the bitmap is no longer selected into dc when it is
      // added to the image list.
      const ScopedSelect select(dc.Get(), bitmap.Get());
      const RECT all{0, 0, kIconSize, kIconSize};
      const OwnedBrush background(CreateSolidBrush(kIconBackground));
      FillRect(dc.Get(), &all, background.Get());
      // A tool FindTool doesn't know, or whose picture doesn't load, keeps a plain white square.
      const ToolEntry* entry = FindTool(tool.name);
      if (entry) {
        const PngImagePtr picture = LoadPngImage(entry->image);
        if (picture) picture->Draw(dc.Get(), 0, 0, kIconSize, kIconSize);
      }
    }
    index = ImageList_Add(images_.Get(), bitmap.Get(), nullptr);
  }
  if (index < 0) {
    const std::string text = "加入BMP失败！" + std::to_string(GetLastError());
    BoardMessageBox(Handle(), Widen(text), L"提示", MB_OK, MB_ICONWARNING);
  }
  imageOfTool_[tool.id] = index;
  return index;
}

void ToolBarCustomizeDialog::OnInitDialog() {
  SetWindowTextW(Handle(), L"工具栏自定义");
  // 24-bit colour with no mask; both lists share this one image list, so an index from ImageFor is
  // valid in either.
  images_ = OwnedImageList(ImageList_Create(kIconSize, kIconSize, ILC_COLOR24, 10, 10));
  for (int id : {IDC_TOOLS_SHOWN, IDC_TOOLS_AVAILABLE}) {
    SendMessageW(Item(id), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images_.Get()));
    // The list background matches the icon background, so each picture's white square blends in.
    SendMessageW(Item(id), LVM_SETBKCOLOR, 0, kIconBackground);
    SendMessageW(Item(id), LVM_SETTEXTBKCOLOR, 0, kIconBackground);
  }
  Reload();
}

void ToolBarCustomizeDialog::Fill(HWND list, const std::vector<ToolIcon>& tools) {
  // Redraw stays off while items are deleted, inserted and repositioned; the invalidate at the end
  // paints the result once.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t i = 0; i < tools.size(); ++i) {
    std::wstring name = Widen(tools[i].name);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // Items are inserted in order, so item i is tools[i]; every index lookup into lists_ depends
    // on this.
    item.iItem = static_cast<int>(i);
    item.pszText = name.data();
    item.iImage = ImageFor(tools[i]);
    item.lParam = tools[i].id;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  Arrange(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Ten icons to a row, whatever the width of the labels.
void ToolBarCustomizeDialog::Arrange(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  // Client width less 4 pixels of margin on each side, split ten ways: a 608-pixel list gives
  // 60-pixel cells, so item 13 lands at (4 + 60·3, 4 + 86·1) = (184, 90).
  const int cellWidth = (client.right - 8) / kIconsPerRow;
  const int cellHeight = kIconSize + 32;
  SendMessageW(list, LVM_SETICONSPACING, 0, MAKELPARAM(cellWidth, cellHeight));
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int m = 0; m < count; ++m) {
    POINT at{4 + cellWidth * (m % kIconsPerRow), 4 + cellHeight * (m / kIconsPerRow)};
    SendMessageW(list, LVM_SETITEMPOSITION32, static_cast<WPARAM>(m), reinterpret_cast<LPARAM>(&at));
  }
}

void ToolBarCustomizeDialog::Reload() {
  lists_ = LoadToolLists(mainDbPath_);
  Fill(Item(IDC_TOOLS_SHOWN), lists_.shown);
  Fill(Item(IDC_TOOLS_AVAILABLE), lists_.available);
  // Because every action reloads, this warning returns after each action while fewer than two
  // tools are available.
  if (lists_.available.size() < 2) {
    BoardMessageBox(Handle(), L"图像小于2个，设置此项无意义!", L"提示", MB_OK, MB_ICONQUESTION);
  }
}

void ToolBarCustomizeDialog::SelectShown(int index) {
  if (index >= 0 && index < static_cast<int>(lists_.shown.size())) Select(Item(IDC_TOOLS_SHOWN), index);
}

// The tool moved is the one last selected; with none, the first (right) or
// the last (left).
void ToolBarCustomizeDialog::MoveSelected(int direction) {
  if (lists_.shown.empty()) return;
  HWND list = Item(IDC_TOOLS_SHOWN);
  // With no usable mark (BeginDrag clears it, for one), the first tool moves right or the last
  // tool moves left.
  int index = SelectionMark(list);
  if (index < 0 || index >= static_cast<int>(lists_.shown.size())) {
    index = direction > 0 ? 0 : static_cast<int>(lists_.shown.size()) - 1;
  }
  // Reload rebuilds the view, so the selection is set again afterwards: when MoveTool moves index
  // 2 right, index 3 is selected; when nothing moves, the same index is selected.
  const bool moved = MoveTool(mainDbPath_, lists_.shown, index, direction);
  Reload();
  SetFocus(list);
  SelectShown(moved ? index + direction : index);
}

void ToolBarCustomizeDialog::Remove(int id, const std::string& name) {
  // Id 0, which is rememberedId_ before any right-click, and the name 工具 both end the call without
  // touching the database.
  if (id == 0 || name == "工具") return;
  RemoveTool(mainDbPath_, id);
  Reload();
}

void ToolBarCustomizeDialog::RemoveSelected() {
  const int index = SelectionMark(Item(IDC_TOOLS_SHOWN));
  if (index < 0 || index >= static_cast<int>(lists_.shown.size())) return;
  // Copied, because Reload inside Remove replaces lists_ while the name is still in use.
  const ToolIcon tool = lists_.shown[static_cast<std::size_t>(index)];
  Remove(tool.id, tool.name);
}

void ToolBarCustomizeDialog::AddAvailable(int index) {
  if (index < 0 || index >= static_cast<int>(lists_.available.size())) return;
  // Copied for the same reason: Reload replaces lists_.
  const ToolIcon tool = lists_.available[static_cast<std::size_t>(index)];
  // A tool already on the bar is reported and no reload happens; every other result reloads both
  // lists.
  if (AddTool(mainDbPath_, lists_.shown, tool) == ToolAdd::AlreadyShown) {
    BoardMessageBox(Handle(), L"已经添加过这个图标了！", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  Reload();
}

void ToolBarCustomizeDialog::Close() { End(IDCANCEL); }

void ToolBarCustomizeDialog::BeginDrag(int item, POINT screen) {
  if (item < 0 || item >= static_cast<int>(lists_.available.size())) return;
  dragItem_ = item;
  dragging_ = true;
  dropTarget_ = nullptr;
  const int image = ImageFor(lists_.available[static_cast<std::size_t>(item)]);
  // With no picture (-1) no drag image is shown, but the drag is still tracked.
  if (image >= 0 && ImageList_BeginDrag(images_.Get(), image, kIconSize / 2, kIconSize / 2)) {
    ImageList_DragEnter(nullptr, screen.x, screen.y);
  }
  // Capture on the dialog sends every mouse move and the button-up to OnMessage, even over the
  // child lists or outside the window.
  SetCapture(Handle());
  SendMessageW(Item(IDC_TOOLS_SHOWN), LVM_SETSELECTIONMARK, 0, -1);
}

void ToolBarCustomizeDialog::ClearDropHighlight() {
  if (!dropTarget_) return;
  LVITEMW state{};
  state.stateMask = LVIS_DROPHILITED;
  // Index -1 clears the drop highlight on every item of that list.
  SendMessageW(dropTarget_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  dropTarget_ = nullptr;
}

void ToolBarCustomizeDialog::DragMove(POINT screen) {
  ImageList_DragMove(screen.x, screen.y);
  HWND under = WindowFromPoint(screen);
  // Leaving a list, or crossing to the other one, removes the old highlight before any new one is
  // set.
  if (under != dropTarget_) ClearDropHighlight();
  if (!IsListView(under)) {
    SetCursor(LoadCursorW(nullptr, IDC_NO));
    return;
  }
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  dropTarget_ = under;
  LVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(under, &hit.pt);
  const int index = static_cast<int>(SendMessageW(under, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (index < 0) return;
  // The drag image is hidden while the item repaints so the repaint neither draws over it nor
  // leaves traces of it.
  ImageList_DragShowNolock(FALSE);
  LVITEMW state{};
  state.stateMask = LVIS_DROPHILITED;
  state.state = LVIS_DROPHILITED;
  SendMessageW(under, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
  UpdateWindow(under);
  ImageList_DragShowNolock(TRUE);
}

void ToolBarCustomizeDialog::EndDrag() {
  // dragging_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that follows, or a later
  // WM_DESTROY, returns here.
  if (!dragging_) return;
  dragging_ = false;
  ImageList_DragLeave(nullptr);
  ImageList_EndDrag();
  ClearDropHighlight();
  if (GetCapture() == Handle()) ReleaseCapture();
}

// Only a drop on the upper list adds the tool, and always at the end.
void ToolBarCustomizeDialog::Drop(POINT screen) {
  if (!dragging_) return;
  // Read before EndDrag, which ends the drag state.
  const int item = dragItem_;
  EndDrag();
  if (WindowFromPoint(screen) == Item(IDC_TOOLS_SHOWN)) AddAvailable(item);
}

void ToolBarCustomizeDialog::OnNotify(const NMHDR& header) {
  if (header.idFrom == IDC_TOOLS_AVAILABLE) {
    // A double-click on empty space gives -1, which AddAvailable ignores.
    if (header.code == NM_DBLCLK) AddAvailable(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
    if (header.code == LVN_BEGINDRAG) {
      const auto& drag = reinterpret_cast<const NMLISTVIEW&>(header);
      POINT screen = drag.ptAction;
      // ptAction is in the lower list's client coordinates.
      ClientToScreen(header.hwndFrom, &screen);
      BeginDrag(drag.iItem, screen);
    }
  }
  if (header.idFrom == IDC_TOOLS_SHOWN && header.code == NM_RCLICK) {
    const int index = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
    if (index < 0 || index >= static_cast<int>(lists_.shown.size())) return;
    // Remembered because the menu command arrives later as WM_COMMAND ID_TOOLS_MENU_REMOVE, and
    // Remove acts on this id.
    rememberedId_ = lists_.shown[static_cast<std::size_t>(index)].id;
    rememberedName_ = lists_.shown[static_cast<std::size_t>(index)].name;
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TOOLS_MENU));
    if (!menu) return;
    POINT at{};
    GetCursorPos(&at);
    // Without TPM_RETURNCMD the chosen item is sent as WM_COMMAND to this dialog.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
  }
}

bool ToolBarCustomizeDialog::PreTranslateMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  // Buttons 1 and 2 are the moves here, so Enter and Esc must not reach the
  // dialog keyboard as IDOK and IDCANCEL.
  HWND focus = GetFocus();
  switch (msg.wParam) {
    case VK_ESCAPE:
      if (dragging_) {
        EndDrag();
      } else {
        Close();
      }
      return true;
    case VK_RETURN:
      // Enter adds the marked tool when the lower list has focus, clicks a focused child button of
      // this dialog, and otherwise does nothing, but is never passed on.
      if (focus == Item(IDC_TOOLS_AVAILABLE)) {
        AddAvailable(SelectionMark(focus));
      } else if (focus && GetParent(focus) == Handle() && !IsListView(focus)) {
        SendMessageW(focus, BM_CLICK, 0, 0);
      }
      return true;
    case VK_DELETE:
      // Delete anywhere but the shown list goes on to normal handling.
      if (focus != Item(IDC_TOOLS_SHOWN)) return false;
      RemoveSelected();
      return true;
  }
  return false;
}

INT_PTR ToolBarCustomizeDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_TOOLS_MOVE_RIGHT:
          MoveSelected(+1);
          return TRUE;
        case IDC_TOOLS_MOVE_LEFT:
          MoveSelected(-1);
          return TRUE;
        case IDC_TOOLS_REMOVE:
          RemoveSelected();
          return TRUE;
        case ID_TOOLS_MENU_REMOVE:
          Remove(rememberedId_, "");
          return TRUE;
        case IDC_TOOLS_CLOSE:
          Close();
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      return FALSE;
    case WM_MOUSEMOVE:
      // Outside a drag, mouse messages go on to default handling.
      if (!dragging_) return FALSE;
      {
        // The signed 16-bit casts keep negative coordinates, which captured moves left of or above
        // the dialog produce.
        POINT screen{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        ClientToScreen(Handle(), &screen);
        DragMove(screen);
      }
      return TRUE;
    case WM_LBUTTONUP:
      if (!dragging_) return FALSE;
      {
        POINT screen{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        ClientToScreen(Handle(), &screen);
        Drop(screen);
      }
      return TRUE;
    case WM_CAPTURECHANGED:
      // lparam is the window gaining the capture; when that is another window, the drag ends with
      // no drop.
      if (dragging_ && reinterpret_cast<HWND>(lparam) != Handle()) EndDrag();
      return FALSE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_TOOLS_BAND, IDC_TOOLS_CLOSE, L"工具栏自定义", 20);
    case WM_CLOSE:  // not the default IDCANCEL, which is the move-left button here
      Close();
      return TRUE;
    case WM_DESTROY:
      // The drag is ended before onClosed_, which runs on every destruction whichever way the
      // dialog closed.
      EndDrag();
      if (onClosed_) onClosed_();
      return FALSE;
  }
  return FALSE;
}

}  // namespace ygz::ui
