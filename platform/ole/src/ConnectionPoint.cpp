/*
 * Lets sinks subscribe to one outgoing interface of a container and, when fire runs, calls the
 * IDispatch::Invoke of each subscribed sink. The point keeps no reference count of its own: AddRef
 * and Release go to the container, so holding the point holds the container. Advise asks each sink
 * for IDispatch and keeps that reference under a new cookie; Unadvise drops it by that cookie.
 */
#include "platform/ole/ConnectionPoint.h"

namespace platform::ole {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, const IID& iid)
    : m_container(container), m_iid(iid) {}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The number returned is the container's count, not one for the point.
ULONG ConnectionPoint::AddRef() {
    return m_container->AddRef();
}

ULONG ConnectionPoint::Release() {
    return m_container->Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie)
        return E_POINTER;
    void* dispatch = nullptr;
    // The reference QueryInterface added is the one kept: attach takes it over without adding
    // another, so the map holds one reference per subscription.
    if (FAILED(sink->QueryInterface(IID_IDispatch, &dispatch)) || !dispatch)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_sinks[*cookie] = ComPtr<IDispatch>::attach(static_cast<IDispatch*>(dispatch));
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    const auto found = m_sinks.find(cookie);
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    // Given back once the subscription is gone, so that the count the sink's holder sees is the
    // one without it.
    const ComPtr<IDispatch> sink = std::move(found->second);
    m_sinks.erase(found);
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(void** enumerator) {
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

void ConnectionPoint::fire(DISPID event, DISPPARAMS* params) {
    // A sink may unadvise while it is called: the list is taken first, each kept while called.
    std::vector<ComPtr<IDispatch>> sinks;
    for (const auto& [cookie, sink] : m_sinks)
        sinks.push_back(sink);
    // Results of Invoke are ignored: a failing sink does not stop the calls to the ones after it.
    for (const ComPtr<IDispatch>& sink : sinks)
        sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr,
                     nullptr, nullptr);
}

} // namespace platform::ole
