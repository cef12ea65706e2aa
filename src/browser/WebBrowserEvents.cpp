#include "browser/WebBrowserEvents.h"

#include <exdispid.h>

namespace browser {

namespace {

// Arguments of one event in their declared order, each read with its type checked.
class EventArguments {
public:
    struct Mismatch {};

    EventArguments(const DISPPARAMS& params, UINT expected) : params_(params) {
        if (params.cArgs != expected) throw Mismatch{};
    }
    std::wstring Text(UINT index) const {
        const VARIANT& v = Typed(index, VT_BSTR);
        return v.bstrVal ? std::wstring(v.bstrVal, ::SysStringLen(v.bstrVal)) : std::wstring();
    }
    LONG Long(UINT index) const { return Typed(index, VT_I4).lVal; }
    VARIANT_BOOL Bool(UINT index) const { return Typed(index, VT_BOOL).boolVal; }
    IDispatch* Dispatch(UINT index) const { return Typed(index, VT_DISPATCH).pdispVal; }
    VARIANT_BOOL& BoolRef(UINT index) const { return *Typed(index, VT_BOOL | VT_BYREF).pboolVal; }
    IDispatch*& DispatchRef(UINT index) const { return *Typed(index, VT_DISPATCH | VT_BYREF).ppdispVal; }
    VARIANT& VariantRef(UINT index) const { return *Typed(index, VT_VARIANT | VT_BYREF).pvarVal; }

private:
    const VARIANT& Typed(UINT index, VARTYPE type) const {
        const VARIANT& v = params_.rgvarg[params_.cArgs - 1 - index];
        if (v.vt != type || ((type & VT_BYREF) && !v.byref)) throw Mismatch{};
        return v;
    }
    const DISPPARAMS& params_;
};

}  // namespace

HRESULT WebBrowserEvents::DeliverEvent(TWebBrowser& sender, DISPID id, const DISPPARAMS& params) const {
    auto text = [&](const TextEvent& handler) {
        EventArguments args(params, 1);
        if (handler) handler(sender, args.Text(0));
    };
    auto flag = [&](const BoolEvent& handler) {
        EventArguments args(params, 1);
        if (handler) handler(sender, args.Bool(0));
    };
    auto notify = [&](const NotifyEvent& handler) {
        EventArguments args(params, 0);
        if (handler) handler(sender);
    };
    auto navigation = [&](const NavigationEvent& handler) {
        EventArguments args(params, 2);
        IDispatch* pDisp = args.Dispatch(0);
        VARIANT& url = args.VariantRef(1);
        if (handler) handler(sender, pDisp, url);
    };
    try {
        switch (id) {
            case DISPID_STATUSTEXTCHANGE:
                text(OnStatusTextChange);
                break;
            case DISPID_PROGRESSCHANGE: {
                EventArguments args(params, 2);
                if (OnProgressChange) OnProgressChange(sender, args.Long(0), args.Long(1));
                break;
            }
            case DISPID_COMMANDSTATECHANGE: {
                EventArguments args(params, 2);
                if (OnCommandStateChange) OnCommandStateChange(sender, args.Long(0), args.Bool(1));
                break;
            }
            case DISPID_DOWNLOADBEGIN:
                notify(OnDownloadBegin);
                break;
            case DISPID_DOWNLOADCOMPLETE:
                notify(OnDownloadComplete);
                break;
            case DISPID_TITLECHANGE:
                text(OnTitleChange);
                break;
            case DISPID_PROPERTYCHANGE:
                text(OnPropertyChange);
                break;
            case DISPID_BEFORENAVIGATE2: {
                EventArguments args(params, 7);
                IDispatch* pDisp = args.Dispatch(0);
                VARIANT& url = args.VariantRef(1);
                VARIANT& flags = args.VariantRef(2);
                VARIANT& target = args.VariantRef(3);
                VARIANT& postData = args.VariantRef(4);
                VARIANT& headers = args.VariantRef(5);
                VARIANT_BOOL& cancel = args.BoolRef(6);
                if (OnBeforeNavigate2) OnBeforeNavigate2(sender, pDisp, url, flags, target, postData, headers, cancel);
                break;
            }
            case DISPID_NEWWINDOW2: {
                EventArguments args(params, 2);
                IDispatch*& ppDisp = args.DispatchRef(0);
                VARIANT_BOOL& cancel = args.BoolRef(1);
                if (OnNewWindow2) OnNewWindow2(sender, ppDisp, cancel);
                break;
            }
            case DISPID_NAVIGATECOMPLETE2:
                navigation(OnNavigateComplete2);
                break;
            case DISPID_DOCUMENTCOMPLETE:
                navigation(OnDocumentComplete);
                break;
            case DISPID_ONQUIT:
                notify(OnQuit);
                break;
            case DISPID_ONVISIBLE:
                flag(OnVisible);
                break;
            case DISPID_ONTOOLBAR:
                flag(OnToolBar);
                break;
            case DISPID_ONMENUBAR:
                flag(OnMenuBar);
                break;
            case DISPID_ONSTATUSBAR:
                flag(OnStatusBar);
                break;
            case DISPID_ONFULLSCREEN:
                flag(OnFullScreen);
                break;
            case DISPID_ONTHEATERMODE:
                flag(OnTheaterMode);
                break;
            default:
                break;
        }
    } catch (const EventArguments::Mismatch&) {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

}  // namespace browser
