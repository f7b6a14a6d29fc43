#pragma once

#include <memory>
#include <string>

#include <windows.h>

namespace ygz::ui {

// The platform's web browser control, hosted in a child area of a window by
// a small in-place container of our own. Create gives nothing where the
// control cannot be made or cannot show pages (as under Wine without its
// browser engine); the caller then opens the page elsewhere.
class WebBrowserHost {
 public:
  static std::unique_ptr<WebBrowserHost> Create(HWND area);
  virtual ~WebBrowserHost() = default;
  virtual bool Navigate(const std::wstring& url) = 0;
  // Follows the area's size.
  virtual void Resize() = 0;
};

}  // namespace ygz::ui
