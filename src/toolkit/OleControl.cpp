/*
 * Hosts an OLE control inside a toolkit window. The constructor makes the site and event sink and
 * creates the object, setting the client site early only if the object asks for that.
 * CompleteSetUp, run once on the first DefaultDispatch or CreateWnd, initialises the object,
 * fetches its control and automation interfaces and connects the property and event sinks.
 * CreateWnd then activates the object in place in this window, and Resized keeps its rectangles in
 * step. The site and sink are separate COM objects that call back through this class until the
 * destructor detaches them.
 */
#include "toolkit/OleControl.h"

#include <olectl.h>

#include <cstdlib>

#include "toolkit/Error.h"
#include "toolkit/OleControlSite.h"
#include "toolkit/OleEventSink.h"
#include "toolkit/Text.h"

using Microsoft::WRL::ComPtr;

namespace toolkit {

namespace {

// The control's font as an OLE font object, sized in points as OLE wants it:
// its pixels are the window's, at the window's DPI, which need not be the screen's.
HRESULT CreateFontDispatch(HFONT font, int pixelsPerInch, IDispatch** result) {
    // Read in UTF-16: the face name may lie outside the ANSI code page.
    LOGFONTW logFont{};
    if (!::GetObjectW(font, sizeof logFont, &logFont)) return E_FAIL;
    FONTDESC description{sizeof description};
    description.lpstrName = logFont.lfFaceName;
    // cySize is a CURRENCY whose int64 holds points times 10000: a 16-pixel font at 96 DPI gives
    // 16 * 720000 / 96 = 120000, that is 12 points. lfHeight may be negative for a character
    // height, hence abs.
    description.cySize.int64 = ::MulDiv(std::abs(logFont.lfHeight), 72 * 10000, pixelsPerInch);
    description.sWeight = static_cast<SHORT>(logFont.lfWeight);
    description.sCharset = logFont.lfCharSet;
    description.fItalic = logFont.lfItalic;
    description.fUnderline = logFont.lfUnderline;
    description.fStrikethrough = logFont.lfStrikeOut;
    return ::OleCreateFontIndirect(&description, IID_IDispatch, reinterpret_cast<void**>(result));
}

}  // namespace

OleControl::OleControl(Control* parent, const CLSID& classId, const IID& eventsId)
    : Control(parent), eventsId_(eventsId) {
    // The site starts with a reference count of one, which Attach takes over without adding
    // another.
    site_.Attach(new OleControlSite(*this));
    eventSink_.Attach(new OleEventSink(*this, eventsId));
    OleCheck(
        ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&oleObject_)));
    DWORD misc = 0;
    // Objects that flag OLEMISC_SETCLIENTSITEFIRST get their site before anything else; the others
    // get it in CompleteSetUp.
    if (SUCCEEDED(oleObject_->GetMiscStatus(DVASPECT_CONTENT, &misc)) && (misc & OLEMISC_SETCLIENTSITEFIRST))
        SetClientSite();
}

OleControl::~OleControl() {
    // Tear-down runs in reverse of set-up: the sinks are disconnected while the object still
    // answers, the object is deactivated and closed, its site is taken back, and only then are the
    // interfaces released.
    Disconnect(eventsId_, eventSinkCookie_);
    Disconnect(IID_IPropertyNotifySink, propertySinkCookie_);
    if (inPlaceObject_) inPlaceObject_->InPlaceDeactivate();
    inPlaceObject_.Reset();
    oleObject_->Close(OLECLOSE_NOSAVE);
    if (clientSiteSet_) oleObject_->SetClientSite(nullptr);
    dispatch_.Reset();
    oleControl_.Reset();
    oleObject_.Reset();
    // The site and sink may outlive this object while the control still holds references to them,
    // so they are told to stop calling back into it.
    site_->Detach();
    eventSink_->Detach();
}

IUnknown* OleControl::Site() const {
    return static_cast<IOleClientSite*>(site_.Get());
}

void OleControl::SetClientSite() {
    OleCheck(oleObject_->SetClientSite(site_.Get()));
    clientSiteSet_ = true;
}

// Done once, on the first need of the control's automation object or window.
void OleControl::CompleteSetUp() {
    if (setUp_) return;
    // Set before the steps below, so a call back into this method during them returns at once, and
    // a throw part way is not followed by a second attempt.
    setUp_ = true;
    if (!clientSiteSet_) SetClientSite();
    ComPtr<IPersistStreamInit> persist;
    // Objects that persist through a stream are told to start from a new, empty state; the others
    // skip this step.
    if (SUCCEEDED(oleObject_.As(&persist))) OleCheck(persist->InitNew());
    OleCheck(oleObject_.As(&oleControl_));
    OleCheck(oleObject_.As(&dispatch_));
    Connect(IID_IPropertyNotifySink, static_cast<IPropertyNotifySink*>(site_.Get()), propertySinkCookie_);
    Connect(eventsId_, eventSink_.Get(), eventSinkCookie_);
    // DISPID_UNKNOWN asks the control to read all its ambient properties again, now that the site
    // is in place.
    oleControl_->OnAmbientPropertyChange(DISPID_UNKNOWN);
}

void OleControl::Connect(const IID& iid, IUnknown* sink, DWORD& cookie) {
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    // A control without a container or without this connection point is left unconnected, its
    // cookie still 0.
    if (SUCCEEDED(oleObject_.As(&container)) && SUCCEEDED(container->FindConnectionPoint(iid, &point)))
        point->Advise(sink, &cookie);
}

void OleControl::Disconnect(const IID& iid, DWORD& cookie) {
    // A cookie of 0 means never connected or already disconnected; resetting it at the end makes a
    // second call do nothing.
    if (cookie == 0) return;
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(oleObject_.As(&container)) && SUCCEEDED(container->FindConnectionPoint(iid, &point)))
        point->Unadvise(cookie);
    cookie = 0;
}

ComPtr<IDispatch> OleControl::DefaultDispatch() {
    CompleteSetUp();
    return dispatch_;
}

UniqueVariant OleControl::GetProperty(DISPID id) {
    DISPPARAMS none{};
    UniqueVariant value;
    EXCEPINFO exception{};
    HRESULT hr = DefaultDispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.put(),
                                           &exception, nullptr);
    // The EXCEPINFO strings are the caller's to free, so they are taken into holders before any
    // throw.
    UniqueBstr source, description, helpFile;
    *source.put() = exception.bstrSource;
    *description.put() = exception.bstrDescription;
    *helpFile.put() = exception.bstrHelpFile;
    // The control's own description of its exception is preferred; without one, the HRESULT goes
    // to OleCheck.
    if (hr == DISP_E_EXCEPTION && description.get()) throw Error(NarrowText(description.str()));
    OleCheck(hr);
    return value;
}

void OleControl::CreateWnd() {
    CompleteSetUp();
    RECT bounds = ClientRect();
    // The result of DoVerb is not checked; activation counts as failed only if the object then
    // lacks IOleInPlaceObject.
    oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, Handle(), &bounds);
    if (FAILED(oleObject_.As(&inPlaceObject_))) throw Error("OLE control activation failed");
}

void OleControl::Resized() {
    // Before in-place activation there is nothing to move.
    if (!inPlaceObject_) return;
    RECT bounds = ClientRect();
    // The object's position and clip rectangle are both the whole client area.
    inPlaceObject_->SetObjectRects(&bounds, &bounds);
}

HRESULT OleControl::InvokeAmbient(DISPID id, WORD flags, DISPPARAMS*, VARIANT* result) {
    // Ambient properties are read only: any other kind of call, or one with nowhere to put the
    // value, is answered as not found.
    if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    auto setBool = [result](bool value) {
        result->vt = VT_BOOL;
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    };
    auto setLong = [result](LONG value) {
        result->vt = VT_I4;
        result->lVal = value;
    };
    switch (id) {
        case DISPID_AMBIENT_USERMODE:
            setBool(true);
            return S_OK;
        case DISPID_AMBIENT_UIDEAD:
        case DISPID_AMBIENT_MESSAGEREFLECT:
        case DISPID_AMBIENT_SHOWGRABHANDLES:
        case DISPID_AMBIENT_SHOWHATCHING:
            setBool(false);
            return S_OK;
        case DISPID_AMBIENT_SUPPORTSMNEMONICS:
        case DISPID_AMBIENT_AUTOCLIP:
            setBool(true);
            return S_OK;
        case DISPID_AMBIENT_LOCALEID:
            setLong(static_cast<LONG>(::GetUserDefaultLCID()));
            return S_OK;
        case DISPID_AMBIENT_BACKCOLOR:
            setLong(static_cast<LONG>(::GetSysColor(COLOR_WINDOW)));
            return S_OK;
        case DISPID_AMBIENT_FORECOLOR:
            setLong(static_cast<LONG>(::GetSysColor(COLOR_WINDOWTEXT)));
            return S_OK;
        case DISPID_AMBIENT_FONT: {
            // The font object is made anew on each read from the control's current font and DPI;
            // its reference goes to the caller inside the VARIANT.
            HRESULT created = CreateFontDispatch(Font(), Dpi(), &result->pdispVal);
            if (SUCCEEDED(created)) result->vt = VT_DISPATCH;
            return created;
        }
        case DISPID_AMBIENT_DISPLAYNAME:
            result->vt = VT_BSTR;
            result->bstrVal = ::SysAllocString(L"");
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT OleControl::QuerySiteInterface(REFIID, void** object) {
    *object = nullptr;
    // By default the site adds no interfaces, so its QueryInterface falls through to its own
    // table.
    return E_NOINTERFACE;
}

void OleControl::KeepWithSite(std::shared_ptr<void> part) {
    site_->Keep(std::move(part));
}

HRESULT OleControl::InvokeEvent(DISPID, DISPPARAMS*) {
    // Events no derived class handles are accepted and ignored.
    return S_OK;
}

}  // namespace toolkit
