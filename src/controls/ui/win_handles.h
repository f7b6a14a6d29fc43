#pragma once

// Owners for the Win32 handles the windows create: GDI objects, device
// contexts and kernel handles, each closed once by its owner, a scoped
// SelectObject, and the memory-DC double buffer the painted windows share.
#include <memory>

#include <windows.h>

#include "base/unique_handle.h"

namespace ygz::ui {

namespace detail {
inline void DeleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void DeleteMemoryDc(HDC dc) { DeleteDC(dc); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
}  // namespace detail

// A font, brush, pen, bitmap or region this code created.
template <typename T>
using GdiObject = UniqueHandle<T, &detail::DeleteGdiObject>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedPen = GdiObject<HPEN>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedRegion = GdiObject<HRGN>;

// A device context from CreateCompatibleDC.
using OwnedDc = UniqueHandle<HDC, &detail::DeleteMemoryDc>;

// A kernel object (mutex, event, thread, process). Functions that report
// failure as INVALID_HANDLE_VALUE go through FromFileHandle.
using KernelHandle = UniqueHandle<HANDLE, &detail::CloseKernelHandle>;
inline KernelHandle FromFileHandle(HANDLE handle) {
  return KernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// GetDC / ReleaseDC of one window (the screen for nullptr).
class WindowDc {
 public:
  explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// GetWindowDC / ReleaseDC: the whole window with its frame.
class WholeWindowDc {
 public:
  explicit WholeWindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  ~WholeWindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WholeWindowDc(const WholeWindowDc&) = delete;
  WholeWindowDc& operator=(const WholeWindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint of one WM_PAINT.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintDc() { EndPaint(window_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC Get() const { return dc_; }
  const RECT& Dirty() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// Selects an object into a DC and puts the previous one back at the end of
// the scope (so an owned object is never deleted while selected).
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~ScopedSelect() {
    if (old_) SelectObject(dc_, old_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// An off-screen bitmap compatible with a target DC: draw into Dc(), then
// CopyTo the target. Without a size (or when GDI refuses one) Dc() is null
// and nothing is copied.
class MemoryDc {
 public:
  MemoryDc(HDC target, int width, int height);
  ~MemoryDc();
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC Dc() const { return dc_.Get(); }
  explicit operator bool() const { return static_cast<bool>(dc_); }
  // Copies the rectangle (in this bitmap's coordinates) to the target at
  // the same place, shifted by offset.
  void CopyTo(HDC target, const RECT& part, POINT offset = {0, 0}) const;
  void CopyAllTo(HDC target, POINT at = {0, 0}) const;

 private:
  int width_;
  int height_;
  OwnedDc dc_;
  OwnedBitmap bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
};

// A window's MemoryDc kept from one paint to the next and made again only
// when the size changes: a bitmap of a whole list made for every paint cost
// about a tenth of the paint.
class BackBuffer {
 public:
  // A buffer of exactly this size compatible with target; null when GDI
  // refuses one.
  const MemoryDc* For(HDC target, int width, int height);

 private:
  std::unique_ptr<MemoryDc> buffer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ygz::ui
