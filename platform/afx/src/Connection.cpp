#include "platform/afx/Connection.h"

#include "platform/ole/ComPtr.h"

using platform::ole::ComPtr;

namespace {

// The source's connection point for the events interface; empty when it has none.
ComPtr<IConnectionPoint> connectionPointOf(IUnknown* source, REFIID iid) {
    if (!source)
        return nullptr;
    ComPtr<IConnectionPointContainer> container;
    if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, container.putVoid())) ||
        !container)
        return nullptr;
    ComPtr<IConnectionPoint> point;
    if (FAILED(container->FindConnectionPoint(iid, point.put())))
        return nullptr;
    return point;
}

} // namespace

BOOL AfxConnectionAdvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                         DWORD* cookie) {
    if (!sink || !cookie)
        return FALSE;
    const ComPtr<IConnectionPoint> point = connectionPointOf(source, iid);
    if (!point)
        return FALSE;
    const bool advised = SUCCEEDED(point->Advise(sink, cookie));
    // Without refCount the subscription's reference is not counted against the sink (the
    // framework's contract: a sink that holds its own source would otherwise never go).
    if (advised && !refCount)
        sink->Release();
    return advised ? TRUE : FALSE;
}

BOOL AfxConnectionUnadvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                           DWORD cookie) {
    if (!sink)
        return FALSE;
    const ComPtr<IConnectionPoint> point = connectionPointOf(source, iid);
    if (!point)
        return FALSE;
    if (!refCount)
        sink->AddRef(); // the cancellation gives back the reference the subscription held
    const bool cancelled = SUCCEEDED(point->Unadvise(cookie));
    if (!cancelled && !refCount)
        sink->Release();
    return cancelled ? TRUE : FALSE;
}
