#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/ui/dialog_base.h"
#include "tools/ui/tool_context.h"
#include "tools/ui/web_browser_host.h"

namespace ygz::ui {

// The five freight-contract templates (template 595), each opened from the
// install folder in the word processor the desktop associates with it; the
// dialog stays open.
class ContractTemplateDialog final : public DialogBase {
 public:
  explicit ContractTemplateDialog(ToolContext context);
  ~ContractTemplateDialog() override;
  // The template of a button (1-5), as opened.
  std::filesystem::path TemplatePath(int number) const;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Opens one template; a file missing or no program for it is said.
  void OpenTemplate(int number);
  ToolContext context_;
};

// A window showing one page in the embedded browser, or, where there is no
// browser control, handing it to the user's browser and saying whether that
// worked; the address stays on show, selectable, for copying.
class WebPageDialog : public DialogBase {
 public:
  // Where the page is: inside this window, on its way to the browser,
  // opened there, or nowhere (the window says so).
  enum class PageState { Embedded, Opening, InBrowser, NotOpened };

  ~WebPageDialog() override;
  PageState State() const { return state_; }
  bool Embedded() const { return state_ == PageState::Embedded; }
  const std::wstring& Address() const { return address_; }

 protected:
  WebPageDialog(int templateId, ToolContext context, std::wstring title);
  // Shows the page: an http/https address or a file of our own. The shell
  // is asked off this thread (it may start a program), the answer shown
  // when it comes.
  void ShowPage(const std::wstring& address);
  // Says that the page could not be shown, with this reason.
  void ShowFailure(const std::wstring& reason);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Fills the window once it is on screen.
  virtual void OnOpen() = 0;
  ToolContext& Context() { return context_; }

 private:
  void ShowState(PageState state, const std::wstring& text);

  ToolContext context_;
  std::wstring title_;
  std::wstring address_;
  PageState state_ = PageState::Opening;
  std::unique_ptr<WebBrowserHost> browser_;
};

// The web map of the feed's city (template 954): a page written afresh at
// every opening into the user's temporary folder, its map script from our
// own address.
class WebMapDialog final : public WebPageDialog {
 public:
  explicit WebMapDialog(ToolContext context);
  const std::filesystem::path& PagePath() const { return page_; }

 private:
  void OnOpen() override;
  std::filesystem::path page_;
};

// The service's news page for the user (template 698), with its own
// task-bar button. Opening it stops the timed opening of the main window.
class NewsPopup final : public WebPageDialog {
 public:
  NewsPopup(ToolContext context, std::function<void()> stopTimedOpening);

 private:
  void OnOpen() override;
  // Stops the timed opening and centres the window on the work area.
  void Place();
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  std::function<void()> stopTimedOpening_;
};

// The per-user folder of the pages the program writes (created on demand).
std::filesystem::path UserPageFolder();

}  // namespace ygz::ui
