#pragma once

// Subscribing a sink to an object's events: the object's connection point for the events
// interface is found through its connection point container. With refCount FALSE the source does
// not keep the sink alive: the reference the subscription takes is given back at once (and taken
// again for the cancellation, which gives it back).

#include "platform/ole/ConnectionPoint.h"

BOOL AfxConnectionAdvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                         DWORD* cookie);
BOOL AfxConnectionUnadvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL refCount,
                           DWORD cookie);
