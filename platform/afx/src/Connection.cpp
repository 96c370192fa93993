#include "platform/afx/Connection.h"

namespace {

// The source's connection point for the events interface, counted; null when it has none.
IConnectionPoint* connectionPointOf(IUnknown* source, REFIID iid) {
    if (!source)
        return nullptr;
    void* found = nullptr;
    if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, &found)) || !found)
        return nullptr;
    auto* container = static_cast<IConnectionPointContainer*>(found);
    IConnectionPoint* point = nullptr;
    if (FAILED(container->FindConnectionPoint(iid, &point)))
        point = nullptr;
    container->Release();
    return point;
}

} // namespace

BOOL AfxConnectionAdvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                         DWORD* cookie) {
    if (!sink || !cookie)
        return FALSE;
    IConnectionPoint* point = connectionPointOf(source, iid);
    if (!point)
        return FALSE;
    const bool advised = SUCCEEDED(point->Advise(sink, cookie));
    point->Release();
    if (advised && !refCount)
        sink->Release();
    return advised ? TRUE : FALSE;
}

BOOL AfxConnectionUnadvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                           DWORD cookie) {
    if (!sink)
        return FALSE;
    IConnectionPoint* point = connectionPointOf(source, iid);
    if (!point)
        return FALSE;
    if (!refCount)
        sink->AddRef(); // the cancellation gives back the reference the subscription held
    const bool cancelled = SUCCEEDED(point->Unadvise(cookie));
    if (!cancelled && !refCount)
        sink->Release();
    point->Release();
    return cancelled ? TRUE : FALSE;
}
