// One connection point of the stand-in browser: the sinks advised for one
// outgoing interface.
#pragma once

#include <ocidl.h>
#include <wrl/client.h>

#include <map>
#include <vector>

namespace standin {

class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IConnectionPointContainer& container, const IID& iid) : container_(container), iid_(iid) {}

    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    IFACEMETHODIMP GetConnectionInterface(IID* iid) override;
    IFACEMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    IFACEMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    IFACEMETHODIMP Unadvise(DWORD cookie) override;
    IFACEMETHODIMP EnumConnections(IEnumConnections** connections) override;

    // The connected sinks, as IDispatch, in order of advice.
    std::vector<Microsoft::WRL::ComPtr<IDispatch>> Sinks() const;
    // Drops every sink (the container is going away).
    void Clear() { sinks_.clear(); }

private:
    ~ConnectionPoint() = default;

    LONG references_ = 1;
    IConnectionPointContainer& container_;
    IID iid_;
    DWORD nextCookie_ = 1;
    std::map<DWORD, Microsoft::WRL::ComPtr<IUnknown>> sinks_;
};

}  // namespace standin
