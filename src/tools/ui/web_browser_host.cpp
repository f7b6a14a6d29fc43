/*
 * Embeds the system WebBrowser control into a window and drives it. Create builds a BrowserHost
 * and hands it out only after Start has initialised OLE, checked that the HTML document class can
 * be created, made the control, given it Site as its client site and activated it in place over
 * the area window. Site answers the control's container calls from that one window, and
 * BrowserHost keeps the control's IOleObject and IWebBrowser2 interfaces, releasing them and OLE
 * in its destructor. Navigate and Resize rely on Start having succeeded.
 */
#include "tools/ui/web_browser_host.h"

#include <exdisp.h>
#include <ole2.h>
#include <oleauto.h>

namespace ygz::ui {

namespace {

// The HTML document of the browser engine (not in the import libraries).
constexpr CLSID kHtmlDocument = {0x25336920, 0x03f9, 0x11cf, {0x8f, 0xd0, 0x00, 0xaa, 0x00, 0x68, 0x6f, 0x13}};

// COM interfaces end through Release, never through delete, so they have
// no virtual destructors.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The container: one object answering the client site, the in-place site
// and the frame the control asks for. It lives as long as its host.
class Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // area is the window the control fills; it is reported as the site's window and its client
  // rectangle as the control's place.
  explicit Site(HWND area) : area_(area) {}

  // IUnknown: owned by the host, so references are not counted.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // IUnknown is answered with the IOleClientSite pointer and IOleWindow with the in-place site,
    // since each of those bases appears more than once in this class and a pointer must pick one.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceFrame || iid == IID_IOleInPlaceUIWindow) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  // Fixed counts: the Site is a member of BrowserHost and goes with it, so the control's use must
  // end first, which the host's destructor ensures by clearing the client site.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // No container object: the control gets no IOleContainer to enumerate.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (both sites and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    *out = area_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // The control takes both its position and its clip from the area's client rectangle; there is no
  // separate document window, the frame window is the top-level ancestor of area, and no
  // accelerators are shared.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    *document = nullptr;
    GetClientRect(area_, position);
    GetClientRect(area_, clip);
    info->fMDIApp = FALSE;
    info->hwndFrame = GetAncestor(area_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame: no menus or tool bars to share.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control the key was not translated here.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND area_;
};

#pragma GCC diagnostic pop

// Releases what it holds at scope end; Out() gives the address for a CoCreateInstance or
// QueryInterface out-parameter.
template <typename T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  T** Out() { return &p; }
};

class BrowserHost final : public WebBrowserHost {
 public:
  explicit BrowserHost(HWND area) : area_(area), site_(area) {}
  // Teardown order: the object is closed and loses its client site before it is released, and
  // OleUninitialize comes after all interfaces are gone. Also runs after a failed Start, releasing
  // whatever was made.
  ~BrowserHost() override {
    if (object_) {
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
      object_->Release();
    }
    if (browser_) browser_->Release();
    // Only balanced when OleInitialize succeeded, which includes S_FALSE for a thread already
    // initialised.
    if (oleStarted_) OleUninitialize();
  }

  bool Start() {
    const HRESULT ole = OleInitialize(nullptr);
    oleStarted_ = SUCCEEDED(ole);
    if (!oleStarted_) return false;
    // Without the HTML engine the control is made but shows no page.
    {
      // The document is made only as a probe and released at the end of this block.
      ComPtr<IUnknown> document;
      if (FAILED(CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(document.Out()))))
        return false;
    }
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object_))))
      return false;
    if (FAILED(object_->SetClientSite(&site_))) return false;
    RECT area;
    GetClientRect(area_, &area);
    // In-place activation puts the control into area at its current client rectangle; area_ also
    // serves as the parent window.
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site_, 0, area_, &area))) return false;
    // browser_ is set only on success, and Create drops a host whose Start failed, so Navigate
    // always finds browser_ set.
    return SUCCEEDED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)));
  }

  bool Navigate(const std::wstring& url) override {
    BSTR address = SysAllocString(url.c_str());
    if (!address) return false;
    // One VT_EMPTY VARIANT serves for flags, target frame, post data and headers.
    VARIANT empty;
    VariantInit(&empty);
    const HRESULT result = browser_->Navigate(address, &empty, &empty, &empty, &empty);
    // The BSTR is freed whatever Navigate returned.
    SysFreeString(address);
    return SUCCEEDED(result);
  }

  void Resize() override {
    RECT area;
    GetClientRect(area_, &area);
    ComPtr<IOleInPlaceObject> inPlace;
    // Same rectangle for position and clip, so the control fills the area again after the area was
    // resized.
    if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace.Out()))))
      inPlace.p->SetObjectRects(&area, &area);
  }

 private:
  HWND area_;
  Site site_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  bool oleStarted_ = false;
};

}  // namespace

std::unique_ptr<WebBrowserHost> WebBrowserHost::Create(HWND area) {
  auto host = std::make_unique<BrowserHost>(area);
  // A failed Start destroys the partly made host here, through its destructor.
  if (!host->Start()) return nullptr;
  return host;
}

}  // namespace ygz::ui
