/*
 * Keeps the sinks advised for one outgoing interface and hands them to the browser as IDispatch.
 * Advise asks each sink for the connection's interface and stores that pointer under a cookie that
 * counts up from 1. Unadvise erases by cookie. Sinks walks the map in cookie order and skips any
 * sink that will not give IDispatch. The container is held by reference only, so it must outlive
 * its connection points.
 */
#include "ConnectionPoint.h"

#include <olectl.h>
#include <shlwapi.h>

namespace standin {

IFACEMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** object) {
    static const QITAB table[] = {QITABENT(ConnectionPoint, IConnectionPoint), {nullptr, 0}};
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) ConnectionPoint::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) ConnectionPoint::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    // Deleted when the count reaches zero, and not touched again after that.
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

// The container keeps its connection points alive, not the other way round.
IFACEMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = &container_;
    container_.AddRef();
    return S_OK;
}

IFACEMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    Microsoft::WRL::ComPtr<IUnknown> asked;
    // A sink that lacks the connection's interface is refused, and nothing is stored.
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(asked.GetAddressOf()))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_[*cookie] = asked;
    return S_OK;
}

IFACEMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
    // An unknown or already removed cookie gives CONNECT_E_NOCONNECTION.
    return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
}

IFACEMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
}

std::vector<Microsoft::WRL::ComPtr<IDispatch>> ConnectionPoint::Sinks() const {
    std::vector<Microsoft::WRL::ComPtr<IDispatch>> sinks;
    for (const auto& [cookie, sink] : sinks_) {
        Microsoft::WRL::ComPtr<IDispatch> dispatch;
        if (SUCCEEDED(sink.As(&dispatch))) sinks.push_back(dispatch);
    }
    return sinks;
}

}  // namespace standin
