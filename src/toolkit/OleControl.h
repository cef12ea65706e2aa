// A windowed control that holds an embedded OLE control: creates the object by
// class identifier, is its client site, in-place site and frame, answers the
// standard ambient properties, and hands the control's events to a derived
// class. The object is in-place activated inside this control's window.
#pragma once

#include <ocidl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include <memory>

#include "toolkit/Control.h"

namespace toolkit {

class OleControlSite;
class OleEventSink;

class OleControl : public Control {
public:
    OleControl(Control* parent, const CLSID& classId, const IID& eventsId);
    ~OleControl() override;

    // The control's automation object, with the control's set-up completed first.
    Microsoft::WRL::ComPtr<IDispatch> DefaultDispatch();
    // Reads a property of the control by its dispatch identifier; a failure raises an error.
    UniqueVariant GetProperty(DISPID id);
    // The site object the control talks to (client site and everything it answers).
    IUnknown* Site() const;

protected:
    // The answer to the control's read of an ambient property; a derived class
    // answers its own identifiers first and hands the rest here.
    virtual HRESULT InvokeAmbient(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result);
    // Further interfaces of the site, asked before the site's own.
    virtual HRESULT QuerySiteInterface(REFIID iid, void** object);
    // Makes part live as long as the site does (see OleControlSite::Keep).
    void KeepWithSite(std::shared_ptr<void> part);
    // One event of the control; an exception is shown by the application and the
    // control's call returns normally.
    virtual HRESULT InvokeEvent(DISPID id, DISPPARAMS* params);

    void CreateWnd() override;
    void Resized() override;

private:
    friend class OleControlSite;
    friend class OleEventSink;

    void CompleteSetUp();
    void SetClientSite();
    void Connect(const IID& iid, IUnknown* sink, DWORD& cookie);
    void Disconnect(const IID& iid, DWORD& cookie);

    IID eventsId_;
    Microsoft::WRL::ComPtr<OleControlSite> site_;
    Microsoft::WRL::ComPtr<OleEventSink> eventSink_;
    Microsoft::WRL::ComPtr<IOleObject> oleObject_;
    Microsoft::WRL::ComPtr<IOleControl> oleControl_;
    Microsoft::WRL::ComPtr<IDispatch> dispatch_;
    Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlaceObject_;
    bool clientSiteSet_ = false;
    bool setUp_ = false;
    DWORD propertySinkCookie_ = 0;
    DWORD eventSinkCookie_ = 0;
};

}  // namespace toolkit
