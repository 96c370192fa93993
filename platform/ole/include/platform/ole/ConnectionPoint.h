#pragma once

// Outgoing interfaces: an object that fires events offers a connection point per events
// interface through its connection point container; a sink is advised on it and gets a cookie
// back, with which it is unadvised again.

#include "platform/ole/ComPtr.h"
#include "platform/ole/Unknown.h"

#include <map>
#include <vector>

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    // Enumerating the connections is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnections(void** enumerator) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    // Enumerating the connection points is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnectionPoints(void** enumerator) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

inline constexpr IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint = {
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);

namespace platform::ole {

// One events interface of an object: the sinks advised on it, each held by a reference until it
// is unadvised (or the point goes). Its own references are its container's.
class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IConnectionPointContainer* container, const IID& iid);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // A sink must offer IDispatch (the events are automation calls).
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(void** enumerator) override;

    const IID& iid() const { return m_iid; }
    std::size_t sinkCount() const { return m_sinks.size(); }
    // Calls the event on every sink advised now, in the order they were advised.
    void fire(DISPID event, DISPPARAMS* params);

private:
    IConnectionPointContainer* m_container;
    IID m_iid;
    DWORD m_nextCookie = 1;
    std::map<DWORD, ComPtr<IDispatch>> m_sinks;
};

} // namespace platform::ole
