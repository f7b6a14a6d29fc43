#include "board/ui/html_list_common.h"

namespace ygz::ui {

bool RegisterListClass(const wchar_t* className, WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, className, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  return RegisterClassExW(&wc) != 0;
}

void SendListNotify(HWND list, UINT code, int item, const ListRow* row) {
  // Copied, so the parent may change the list while it handles the send.
  const std::string text = row ? row->text : std::string();
  NMHTMLLIST nm{};
  nm.hdr.hwndFrom = list;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  nm.hdr.code = code;
  nm.item = item;
  nm.text = text.c_str();
  nm.data = row ? row->data : 0;
  nm.checked = row && row->checked ? 1 : 0;
  HWND parent = GetParent(list);
  if (parent) SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

HFONT CreateListFontOfHeight(int height, const std::wstring& face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

HFONT CreateListFont(int pointSize, const std::wstring& face) {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateListFontOfHeight(height, face);
}

void PaintOffscreen(HWND window, COLORREF background, HFONT font,
                    const std::function<void(HDC, const RECT&)>& draw) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width > 0 && height > 0) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memory, &client, brush);
    DeleteObject(brush);
    HGDIOBJ oldFont = SelectObject(memory, font);
    draw(memory, client);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(window, &ps);
}

int WithMeasuringDc(HWND window, HFONT font, const std::function<int(HDC)>& fn) {
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ oldFont = SelectObject(memory, font);
  const int result = fn(memory);
  SelectObject(memory, oldFont);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return result;
}

HWND MainWindowOf(HWND list) {
  HWND root = GetAncestor(list, GA_ROOT);
  return root ? root : GetParent(list);
}

COLORREF RgbToColorRef(unsigned rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

}  // namespace ygz::ui
