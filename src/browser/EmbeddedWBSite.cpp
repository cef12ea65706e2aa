/*
 * Implements the host's part of the browser site. Each call the browser makes goes to the host's
 * matching hook when one is assigned, and otherwise gets a fixed default answer. Answer makes that
 * choice and turns exceptions into E_FAIL. Exec, Invoke and GetHostInfo do host-specific work
 * before a hook, or instead of one. After Detach clears host_, calls get the defaults, or a
 * failure code where a host is needed. QueryOwnInterface lets the container site hand out these
 * interfaces while the site keeps IUnknown and the reference count.
 */
#include "browser/EmbeddedWBSite.h"

#include <mshtml.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <algorithm>

#include "browser/EmbeddedWB.h"
#include "browser/ScriptError.h"
#include "toolkit/Application.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

using Microsoft::WRL::ComPtr;

namespace browser {

namespace {
// {000214D0-0000-0000-C000-000000000046}
constexpr GUID kExplorerGroup = {0x000214D0, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {F38BC242-B950-11D1-8918-00C04FC2C836}
constexpr GUID kDocHostCommandGroup = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
// Exec calls OnUnload for this command of kExplorerGroup. It then still returns
// OLECMDERR_E_NOTSUPPORTED, so the browser goes on with the unload itself.
constexpr DWORD kUnloadCommand = 37;
constexpr DWORD kRefreshCommands[] = {2300, 6041, 6042};  // IDM_REFRESH, IDM_REFRESH_TOP, IDM_REFRESH_TOP_FULL
constexpr DWORD kShowScriptError = 40;                    // OLECMDID_SHOWSCRIPTERROR

// Writes a Boolean into the caller's output variant, clearing what it held.
void SetOutput(VARIANT* output, bool value) {
    // A null output is allowed, and nothing is written.
    if (!output) return;
    toolkit::UniqueVariant answer;
    answer->vt = VT_BOOL;
    answer->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    ::VariantCopy(output, answer.get());
}

// The current event object of the browser's document window; null when there
// is no document, window or event.
ComPtr<IDispatch> CurrentEvent(TEmbeddedWB& host) {
    // Each step below stops at the first failure or null, so a page without a running event gives
    // null rather than an error.
    ComPtr<IDispatch> document = host.Document();
    ComPtr<IHTMLDocument2> html;
    ComPtr<IHTMLWindow2> window;
    ComPtr<IHTMLEventObj> event;
    if (!document || FAILED(document.As(&html))) return nullptr;
    if (FAILED(html->get_parentWindow(&window)) || !window) return nullptr;
    if (FAILED(window->get_event(&event)) || !event) return nullptr;
    ComPtr<IDispatch> result;
    // If this query fails, result stays null and the caller treats it as no event.
    event.As(&result);
    return result;
}
}  // namespace

// The IDocHostUIHandler entry points at the IDocHostUIHandler2 base, which derives from it, so
// both interfaces share one vtable.
HRESULT EmbeddedWBSite::QueryOwnInterface(REFIID iid, void** object) {
    static const QITAB table[] = {
        QITABENT(EmbeddedWBSite, IOleCommandTarget),
        QITABENT(EmbeddedWBSite, IServiceProvider),
        QITABENT(EmbeddedWBSite, IDispatch),
        QITABENT(EmbeddedWBSite, IDocHostUIHandler2),
        QITABENTMULTI(EmbeddedWBSite, IDocHostUIHandler, IDocHostUIHandler2),
        QITABENT(EmbeddedWBSite, IDocHostShowUI),
        {nullptr, 0},
    };
    // IUnknown stays the site's.
    if (iid == IID_IUnknown) {
        *object = nullptr;
        // Refusing here lets the site answer IUnknown with its own pointer, so identity
        // comparisons in the browser see a single object.
        return E_NOINTERFACE;
    }
    // QISearch adds its reference through this object's AddRef, which goes to the site's count.
    return ::QISearch(this, table, iid, object);
}

// hook is a pointer to a std::function member of EmbeddedWBHooks, reached through host_ because
// TEmbeddedWB derives from it. The default runs both when the host is detached and when the hook
// is empty. Only exceptions derived from std::exception are caught here.
template <typename Hook, typename Default, typename... Args>
HRESULT EmbeddedWBSite::Answer(Hook hook, Default answer, Args&&... args) {
    try {
        if (host_ && host_->*hook) return (host_->*hook)(std::forward<Args>(args)...);
        return answer();
    } catch (const std::exception& error) {
        toolkit::Application::Instance().HandleException(error);
        return E_FAIL;
    }
}

IFACEMETHODIMP EmbeddedWBSite::Exec(const GUID* group, DWORD command, DWORD, VARIANT*, VARIANT* output) {
    // A command with no group is refused as an unknown group before the host is looked at.
    if (!group) return OLECMDERR_E_UNKNOWNGROUP;
    HRESULT result = OLECMDERR_E_NOTSUPPORTED;
    if (!host_) return result;
    try {
        if (*group == kExplorerGroup && command == kUnloadCommand && host_->OnUnload) host_->OnUnload(*host_);
        if (*group == kDocHostCommandGroup) {
            bool refresh = std::find(std::begin(kRefreshCommands), std::end(kRefreshCommands), command) !=
                           std::end(kRefreshCommands);
            // With Cancel set by the hook, S_OK tells the browser the refresh was handled, so it
            // does none. Otherwise OLECMDERR_E_NOTSUPPORTED lets it refresh as usual.
            if (host_->OnRefresh && refresh) {
                bool cancel = false;
                host_->OnRefresh(*host_, command, cancel);
                return cancel ? S_OK : result;
            }
            // Without an OnScriptError hook the command is left unsupported, so the browser
            // reports the error in its own way.
            if (command == kShowScriptError && host_->OnScriptError) return ShowScriptError(output);
        }
        return result;
    } catch (const std::exception& error) {
        toolkit::Application::Instance().HandleException(error);
        return E_FAIL;
    }
}

HRESULT EmbeddedWBSite::ShowScriptError(VARIANT* output) {
    // Both answers start true, so a hook that sets neither lets scripts continue and lets the
    // browser show its dialog.
    bool continueScript = true, showDialog = true;
    ComPtr<IDispatch> event = CurrentEvent(*host_);
    if (!event) {
        // With no event object there are no fields to hand the hook. Scripts continue, and S_OK
        // keeps the browser's dialog away.
        SetOutput(output, true);
        return S_OK;
    }
    ScriptErrorFields fields = ReadScriptError(event.Get());
    host_->OnScriptError(*host_, fields.ErrorLine, fields.ErrorCharacter, fields.ErrorCode, fields.ErrorMessage,
                         fields.ErrorUrl, continueScript, showDialog);
    SetOutput(output, continueScript);
    // OLECMDERR_E_NOTSUPPORTED makes the browser show its own script-error dialog. S_OK means it
    // was dealt with here.
    return showDialog ? OLECMDERR_E_NOTSUPPORTED : S_OK;
}

IFACEMETHODIMP EmbeddedWBSite::QueryService(REFGUID service, REFIID iid, void** object) {
    return Answer(
        &EmbeddedWBHooks::OnQueryService,
        [object] {
            // Without a hook the requested service is refused, and the out pointer is nulled when
            // one was given.
            if (object) *object = nullptr;
            return E_NOINTERFACE;
        },
        service, iid, object);
}

IFACEMETHODIMP EmbeddedWBSite::GetTypeInfoCount(UINT* count) {
    return Answer(
        &EmbeddedWBHooks::OnGetTypeInfoCount,
        [count] {
            // Without a hook the count is 0 and no type information is offered.
            if (count) *count = 0;
            return E_NOTIMPL;
        },
        count);
}

IFACEMETHODIMP EmbeddedWBSite::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return Answer(
        &EmbeddedWBHooks::OnGetTypeInfo,
        [info] {
            if (info) *info = nullptr;
            return E_NOTIMPL;
        },
        index, locale, info);
}

IFACEMETHODIMP EmbeddedWBSite::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    return Answer(
        &EmbeddedWBHooks::OnGetIDsOfNames, [] { return E_NOTIMPL; }, iid, names, count, locale, ids);
}

// The download control is answered before any hook; the rest goes to the hook
// or to the container's standard ambient answers.
IFACEMETHODIMP EmbeddedWBSite::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // Once detached, every ambient property is reported as not found.
    if (!host_) return DISP_E_MEMBERNOTFOUND;
    // Only a property read with somewhere to put the answer is served here. An OnInvoke hook never
    // sees this read.
    if (id == kAmbientDownloadControl && (flags & DISPATCH_PROPERTYGET) && result) {
        ::VariantInit(result);
        result->vt = VT_I4;
        // The flags are an unsigned word, so 0x80000000 reads as a negative LONG with the same
        // bits.
        result->lVal = static_cast<LONG>(host_->DownloadControlFlags());
        return S_OK;
    }
    return Answer(
        &EmbeddedWBHooks::OnInvoke, [&] { return host_->ContainerAmbient(id, flags, params, result); }, id, iid, locale,
        flags, params, result, exception, argumentError);
}

IFACEMETHODIMP EmbeddedWBSite::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) {
    // S_FALSE tells the browser the host showed no menu, so it shows its own.
    return Answer(
        &EmbeddedWBHooks::OnShowContextMenu, [] { return S_FALSE; }, id, point, commandTarget, object);
}

IFACEMETHODIMP EmbeddedWBSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info) return E_POINTER;
    // A detached host fails here, and the record is not touched.
    if (!host_) return E_FAIL;
    info->cbSize = 20;
    // The flags come from HostInfoFlags, which the host keeps. dwDoubleClick is set to the
    // browser's default.
    info->dwFlags = host_->HostInfoFlags();
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return Answer(
        &EmbeddedWBHooks::OnGetHostInfo, [] { return S_OK; }, *info);
}

IFACEMETHODIMP EmbeddedWBSite::ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* commandTarget,
                                      IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) {
    return Answer(
        &EmbeddedWBHooks::OnShowUI, [] { return S_FALSE; }, id, active, commandTarget, frame, document);
}

IFACEMETHODIMP EmbeddedWBSite::HideUI() {
    return Answer(&EmbeddedWBHooks::OnHideUI, [] { return S_FALSE; });
}

IFACEMETHODIMP EmbeddedWBSite::UpdateUI() {
    return Answer(&EmbeddedWBHooks::OnUpdateUI, [] { return S_FALSE; });
}

IFACEMETHODIMP EmbeddedWBSite::EnableModeless(BOOL enable) {
    return Answer(
        &EmbeddedWBHooks::OnEnableModeless, [] { return S_FALSE; }, enable);
}

IFACEMETHODIMP EmbeddedWBSite::OnDocWindowActivate(BOOL activate) {
    return Answer(
        &EmbeddedWBHooks::OnOnDocWindowActivate, [] { return S_FALSE; }, activate);
}

IFACEMETHODIMP EmbeddedWBSite::OnFrameWindowActivate(BOOL activate) {
    return Answer(
        &EmbeddedWBHooks::OnOnFrameWindowActivate, [] { return S_FALSE; }, activate);
}

IFACEMETHODIMP EmbeddedWBSite::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) {
    return Answer(
        &EmbeddedWBHooks::OnResizeBorder, [] { return S_FALSE; }, border, window, frameWindow);
}

IFACEMETHODIMP EmbeddedWBSite::TranslateAccelerator(LPMSG message, const GUID* group, DWORD command) {
    // S_FALSE: the key is not taken, so the browser handles it.
    return Answer(
        &EmbeddedWBHooks::OnTranslateAccelerator, [] { return S_FALSE; }, message, group, command);
}

IFACEMETHODIMP EmbeddedWBSite::GetOptionKeyPath(LPOLESTR* key, DWORD reserved) {
    // S_FALSE leaves the browser on its default settings key, with key untouched.
    return Answer(
        &EmbeddedWBHooks::OnGetOptionKeyPath, [] { return S_FALSE; }, key, reserved);
}

IFACEMETHODIMP EmbeddedWBSite::GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) {
    return Answer(
        &EmbeddedWBHooks::OnGetDropTarget,
        [replacement] {
            // Without a hook the browser's drop target is not replaced by another.
            if (replacement) *replacement = nullptr;
            return S_OK;
        },
        dropTarget, replacement);
}

IFACEMETHODIMP EmbeddedWBSite::GetExternal(IDispatch** external) {
    return Answer(
        &EmbeddedWBHooks::OnGetExternal,
        [external] {
            // Without a hook no external object is offered to scripts.
            if (external) *external = nullptr;
            return S_FALSE;
        },
        external);
}

IFACEMETHODIMP EmbeddedWBSite::TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) {
    return Answer(
        &EmbeddedWBHooks::OnTranslateUrl, [] { return S_FALSE; }, translate, url, translated);
}

IFACEMETHODIMP EmbeddedWBSite::FilterDataObject(IDataObject* object, IDataObject** filtered) {
    return Answer(
        &EmbeddedWBHooks::OnFilterDataObject,
        [filtered] {
            // Without a hook the data object is not replaced by a filtered one.
            if (filtered) *filtered = nullptr;
            return S_FALSE;
        },
        object, filtered);
}

IFACEMETHODIMP EmbeddedWBSite::GetOverrideKeyPath(LPOLESTR* key, DWORD reserved) {
    return Answer(
        &EmbeddedWBHooks::OnGetOverrideKeyPath, [] { return S_OK; }, key, reserved);
}

IFACEMETHODIMP EmbeddedWBSite::ShowMessage(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR helpFile,
                                           DWORD helpContext, LRESULT* result) {
    return Answer(
        &EmbeddedWBHooks::OnShowMessage, [] { return S_FALSE; }, window, text, caption, type, helpFile, helpContext,
        result);
}

// With a help file of its own the host shows its help; otherwise the browser shows its own.
IFACEMETHODIMP EmbeddedWBSite::ShowHelp(HWND window, LPOLESTR helpFile, UINT command, DWORD data, POINT mouse,
                                        IDispatch* object) {
    return Answer(
        &EmbeddedWBHooks::OnShowHelp,
        [&] {
            // Answer also falls back to this default when the host is detached, so host_ is
            // checked here too. The helpFile argument is ignored in favour of the host's HelpFile.
            if (!host_ || host_->HelpFile.empty()) return S_FALSE;
            ::WinHelpW(window, toolkit::WideText(host_->HelpFile).c_str(), command, data);
            return S_OK;
        },
        window, helpFile, command, data, mouse, object);
}

}  // namespace browser
