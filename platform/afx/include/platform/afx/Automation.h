/*
 * Each map is a function-local static array closed by an all-null entry, together with a function
 * that returns the base class's map, so the maps of a class hierarchy form a chain. Every dispatch
 * and event entry holds a capture-free lambda that casts the CCmdTarget back to the declaring
 * class and calls invokeMember. invokeMember checks the VTS list and the call's argument count
 * against the member, converts each argument with argumentAs and stores the member's return value
 * with storeResult. Nested interface objects find the object that holds them by subtracting their
 * member offset from their own address.
 */
#pragma once

// Automation declared the class library's way: a class lists the methods its IDispatch offers
// (dispatch map), the interfaces it answers for besides (interface map, entries leading to nested
// interface objects), and the events of its controls it handles (event sink map). Each map chains
// to its base class's.
//
//   BEGIN_DISPATCH_MAP(CMyDlg, CDialogEx)
//       DISP_FUNCTION_ID(CMyDlg, "OnClick", -600, OnClick, VT_EMPTY, VTS_DISPATCH)
//   END_DISPATCH_MAP()
//   BEGIN_INTERFACE_MAP(CMyDlg, CDialogEx)
//       INTERFACE_PART(CMyDlg, DIID_HTMLElementEvents2, Dispatch)
//   END_INTERFACE_MAP()
//   BEGIN_EVENTSINK_MAP(CMyDlg, CDialogEx)
//       ON_EVENT(CMyDlg, 1000, 259, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
//   END_EVENTSINK_MAP()
//
// Parameter lists are VTS_ strings: one byte per parameter, its VARTYPE, with 0x40 marking a
// parameter passed by reference. A handler's parameters are taken from the call's arguments by
// their C++ types; the VTS string gives their count.

#include "platform/ole/ComPtr.h"
#include "platform/ole/Unknown.h"
#include "platform/ole/Variant.h"

#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

// Only pointers to it are needed here; each handler casts it back to the class that declared the
// entry.
class CCmdTarget;

// Adjacent string literals join, so VTS_DISPATCH VTS_PVARIANT is one two-byte string for which
// parameterCount gives 2; none of these bytes is zero, so strlen counts each parameter.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI4 "\x13"
// The by-reference forms are the plain byte plus 0x40: VTS_I4 is 0x03, VTS_PI4 is 0x43.
#define VTS_PI4 "\x43"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
// parameterCount gives 0 for it, so only a member without parameters matches it.
#define VTS_NONE ""

// A call's handler: the target, the call's arguments (last first) and where its result goes.
using AfxAutomationHandler = HRESULT (*)(CCmdTarget* target, DISPPARAMS* params, VARIANT* result);

// One method of a dispatch map; the list ends at an entry whose name and handler are null.
struct AFX_DISPMAP_ENTRY {
    const char* lpszName;
    DISPID lDispID;
    const char* lpszParams; // VTS string
    // Kept as given; storeResult chooses the result's type from the member's C++ return type, not
    // from this field.
    VARTYPE vtReturn;
    AfxAutomationHandler handler;
};

// A class's own entries plus a function giving its base class's map, which links the maps up the
// class hierarchy.
struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

// Leads from an interface id to the object inside the target that answers for it.
struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid;
    // The shown INTERFACE_PART lambdas return a pointer into the target itself and add no
    // reference.
    IUnknown* (*pfnInterface)(CCmdTarget* target);
};

struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// Matched by the control's id and the event's dispid; the list ends at an entry with a null
// handler and parameter list.
struct AFX_EVENTSINKMAP_ENTRY {
    UINT nCtrlID;
    DISPID dispid;
    const char* lpszParams;
    AfxAutomationHandler handler;
};

struct AFX_EVENTSINKMAP {
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

namespace platform::afx {

// How many parameters a VTS string lists.
inline UINT parameterCount(const char* vts) {
    // A null list counts as no parameters, the same as VTS_NONE.
    return vts ? static_cast<UINT>(std::strlen(vts)) : 0;
}

// One argument as the handler's parameter type.
template <typename T> T argumentAs(VARIANT& v) {
    // The base type with the by-reference flag removed, for parameter types that take either form.
    const VARTYPE type = v.vt & VT_TYPEMASK;
    const bool byRef = (v.vt & VT_BYREF) != 0;
    if constexpr (std::is_same_v<T, VARIANT*>) {
        // A VARIANT parameter gets the referred variant for VT_VARIANT|VT_BYREF and the argument
        // itself otherwise, so the handler can write through it.
        return v.vt == (VT_VARIANT | VT_BYREF) ? v.pvarVal : &v;
    } else if constexpr (std::is_same_v<T, IDispatch*>) {
        // An argument of another type gives null rather than being converted.
        if (type != VT_DISPATCH)
            return nullptr;
        // A null reference gives null instead of being read through.
        return byRef ? (v.ppdispVal ? *v.ppdispVal : nullptr) : v.pdispVal;
    } else if constexpr (std::is_same_v<T, IUnknown*>) {
        // A dispatch object is also accepted here, since IDispatch derives from IUnknown.
        if (type != VT_UNKNOWN && type != VT_DISPATCH)
            return nullptr;
        return byRef ? (v.ppunkVal ? *v.ppunkVal : nullptr) : v.punkVal;
    } else if constexpr (std::is_same_v<T, VARIANT_BOOL*>) {
        return v.vt == (VT_BOOL | VT_BYREF) ? v.pboolVal : &v.boolVal;
    } else if constexpr (std::is_same_v<T, BSTR> || std::is_same_v<T, LPCWSTR>) {
        // Both BSTR and LPCWSTR parameters receive the argument's own text pointer; nothing is
        // copied, so it belongs to the argument.
        if (type != VT_BSTR)
            return nullptr;
        return byRef ? (v.pbstrVal ? *v.pbstrVal : nullptr) : v.bstrVal;
    } else if constexpr (std::is_same_v<T, LONG*>) {
        return v.vt == (VT_I4 | VT_BYREF) ? v.plVal : &v.lVal;
    } else if constexpr (std::is_same_v<T, VARIANT_BOOL> || std::is_same_v<T, bool>) {
        // Converted into a separate variant so the argument keeps its own type and value.
        platform::ole::Variant converted;
        // An argument that cannot become a truth value is passed as false (T{}).
        if (FAILED(VariantChangeType(converted.get(), &v, 0, VT_BOOL)))
            return T{};
        // VARIANT_TRUE is -1, so a bool parameter receives true and a VARIANT_BOOL one receives
        // -1.
        return static_cast<T>(converted->boolVal);
    } else {
        // Any other parameter type must be a number; anything else fails to compile here.
        static_assert(std::is_arithmetic_v<T>, "a parameter type automation cannot pass");
        platform::ole::Variant converted;
        // Floating types go through VT_R8 and every other arithmetic type through VT_I4, then are
        // cast down: 300 for an unsigned char parameter arrives as 44.
        if (FAILED(VariantChangeType(converted.get(), &v, 0,
                                     std::is_floating_point_v<T> ? VT_R8 : VT_I4)))
            return T{};
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(converted->dblVal);
        else
            return static_cast<T>(converted->lVal);
    }
}

// Puts a member's return value into the call's result, typed by the C++ return type.
template <typename R> void storeResult(VARIANT* result, R value) {
    // A caller that wants no result passes null, and the value is dropped.
    if (!result)
        return;
    // An earlier text or interface in the result is released before it is overwritten.
    VariantClear(result);
    if constexpr (std::is_same_v<R, IDispatch*>) {
        result->vt = VT_DISPATCH;
        // No AddRef here: the result takes over the reference the member returned.
        result->pdispVal = value;
    } else if constexpr (std::is_same_v<R, bool>) {
        result->vt = VT_BOOL;
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if constexpr (std::is_same_v<R, BSTR>) {
        result->vt = VT_BSTR;
        // Likewise the result owns the returned text from here on.
        result->bstrVal = value;
    } else {
        // Other integral returns, int and long included, become VT_I4; a floating or other type
        // does not compile.
        static_assert(std::is_integral_v<R>, "a result type automation cannot pass");
        result->vt = VT_I4;
        // A wider value is cut to LONG by the cast.
        result->lVal = static_cast<LONG>(value);
    }
}

// Calls the member with the call's arguments (the first argument is the last of rgvarg).
template <typename Class, typename R, typename... Args, std::size_t... I>
HRESULT invokeMember(Class* self, R (Class::*member)(Args...), DISPPARAMS* params, VARIANT* result,
                     std::index_sequence<I...>) {
    // A call without arguments may come with null params; it counts as zero arguments.
    const UINT count = params ? params->cArgs : 0;
    // The call must pass exactly as many arguments as the member takes; missing optional arguments
    // are not filled in.
    if (count != sizeof...(Args))
        return DISP_E_BADPARAMCOUNT;
    // Arguments arrive last first: with 3 arguments the member's first parameter (I = 0) comes
    // from rgvarg[2] and its last from rgvarg[0].
    if constexpr (std::is_void_v<R>) {
        (self->*member)(argumentAs<Args>(params->rgvarg[count - 1 - I])...);
        // A void member leaves the result as VT_EMPTY.
        if (result)
            VariantInit(result);
    } else {
        // The member runs before storeResult, so its return value replaces whatever the result
        // held.
        storeResult(result, (self->*member)(argumentAs<Args>(params->rgvarg[count - 1 - I])...));
    }
    return S_OK;
}

// Both DISP_FUNCTION_ID and ON_EVENT handlers call this; the map's VTS list is checked against the
// member before any argument is read.
template <typename Class, typename R, typename... Args>
HRESULT invokeMember(Class* self, R (Class::*member)(Args...), const char* vts, DISPPARAMS* params,
                     VARIANT* result) {
    if (parameterCount(vts) != sizeof...(Args))
        return DISP_E_BADPARAMCOUNT; // the map's parameter list and the handler disagree
    return invokeMember(self, member, params, result, std::index_sequence_for<Args...>{});
}

// The object that holds a nested interface object, from the nested object and its offset.
template <typename Outer> Outer* outerOf(void* nested, std::size_t offset) {
    // Steps back from the nested member to the start of its holder: a nested object at address
    // 1000, at offset 48 in its holder, belongs to the holder at 952.
    return reinterpret_cast<Outer*>(reinterpret_cast<char*>(nested) - offset);
}

} // namespace platform::afx

// The offset of a member of a class of the framework (not standard-layout, yet without virtual
// bases, so the offset is fixed).
#define TARNWICK_OFFSETOF(theClass, member)                                                        \
    ([]() -> std::size_t {                                                                         \
        _Pragma("GCC diagnostic push") _Pragma(                                                    \
            "GCC diagnostic ignored \"-Winvalid-offsetof\"") return offsetof(theClass, member);    \
        _Pragma("GCC diagnostic pop")                                                              \
    }())

// Dispatch maps.
#define DECLARE_DISPATCH_MAP()                                                                     \
protected:                                                                                         \
    static const AFX_DISPMAP* GetThisDispatchMap();                                                \
    const AFX_DISPMAP* GetDispatchMap() const override;

// Defines both lookups: the virtual GetDispatchMap answers for the object's own class, and the
// static GetThisDispatchMap is what a derived class's map names as its base. The entries array
// stays open for DISP_FUNCTION_ID lines until END_DISPATCH_MAP closes it.
#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                                    \
    const AFX_DISPMAP* theClass::GetDispatchMap() const {                                          \
        return GetThisDispatchMap();                                                               \
    }                                                                                              \
    const AFX_DISPMAP* theClass::GetThisDispatchMap() {                                            \
        using TheDispatchBase = baseClass;                                                         \
        static const AFX_DISPMAP_ENTRY entries[] = {

// The lambda captures nothing, so it converts to AfxAutomationHandler; the VTS list is compared
// with the member on each call, not at compile time.
#define DISP_FUNCTION_ID(theClass, name, dispid, member, vtReturn, vtsParams)                      \
    {name, dispid, vtsParams, vtReturn,                                                            \
     [](CCmdTarget* target, DISPPARAMS* params, VARIANT* result) -> HRESULT {                      \
         return platform::afx::invokeMember(static_cast<theClass*>(target), &theClass::member,     \
                                            vtsParams, params, result);                            \
     }},

// Closes the entries with the terminator, then builds the map that links the base class's map
// through TheDispatchBase from BEGIN_DISPATCH_MAP.
#define END_DISPATCH_MAP()                                                                         \
    { nullptr, 0, nullptr, VT_EMPTY, nullptr }                                                     \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_DISPMAP map = {&TheDispatchBase::GetThisDispatchMap, entries};                \
    return &map;                                                                                   \
    }

// Interface maps: each entry leads to a nested interface object of the class, or to its
// automation IDispatch (INTERFACE_PART(theClass, iid, Dispatch)).
#define DECLARE_INTERFACE_MAP()                                                                    \
protected:                                                                                         \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();                                          \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

// Same shape as BEGIN_DISPATCH_MAP: the array stays open for INTERFACE_PART lines until
// END_INTERFACE_MAP.
#define BEGIN_INTERFACE_MAP(theClass, baseClass)                                                   \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const {                                    \
        return GetThisInterfaceMap();                                                              \
    }                                                                                              \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap() {                                      \
        using TheInterfaceBase = baseClass;                                                        \
        static const AFX_INTERFACEMAP_ENTRY entries[] = {

// The entry hands out the target's member m_x<localClass>, so theClass must hold such a member
// derived from IUnknown.
#define INTERFACE_PART(theClass, iid, localClass)                                                  \
    {&iid, [](CCmdTarget* target) -> IUnknown* {                                                   \
         return static_cast<IUnknown*>(&static_cast<theClass*>(target)->m_x##localClass);          \
     }},

// The terminator has a null iid, then the map links the base class's interface map.
#define END_INTERFACE_MAP()                                                                        \
    { nullptr, nullptr }                                                                           \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_INTERFACEMAP map = {&TheInterfaceBase::GetThisInterfaceMap, entries};         \
    return &map;                                                                                   \
    }

// Nested interface objects: a member m_x<localClass> of class X<localClass>, whose methods reach
// the object holding it with METHOD_PROLOGUE_EX_ (as pThis).
#define BEGIN_INTERFACE_PART(localClass, baseInterface)                                            \
    class X##localClass : public baseInterface {                                                   \
    public:                                                                                        \
        ULONG AddRef() override;                                                                   \
        ULONG Release() override;                                                                  \
        HRESULT QueryInterface(REFIID iid, void** object) override;

// Closes the nested class and declares its member in one statement; the friend declaration lets
// the nested class reach the holder's private members through pThis.
#define END_INTERFACE_PART(localClass)                                                             \
    }                                                                                              \
    m_x##localClass;                                                                               \
    friend class X##localClass;

// Valid only inside a method of X<localClass> held as m_x<localClass> of theClass; (void)pThis
// keeps methods that do not use it free of warnings.
#define METHOD_PROLOGUE_EX_(theClass, localClass)                                                  \
    theClass* pThis =                                                                              \
        platform::afx::outerOf<theClass>(this, TARNWICK_OFFSETOF(theClass, m_x##localClass));      \
    (void)pThis;

// Event sink maps.
#define DECLARE_EVENTSINK_MAP()                                                                    \
protected:                                                                                         \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();                                          \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

// Same shape as the dispatch map: the array stays open for ON_EVENT lines until END_EVENTSINK_MAP.
#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                   \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const {                                    \
        return GetThisEventSinkMap();                                                              \
    }                                                                                              \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                      \
        using TheSinkBase = baseClass;                                                             \
        static const AFX_EVENTSINKMAP_ENTRY entries[] = {

// An event handler goes through the same invokeMember as a dispatch method, so the event's
// argument count must match the member's parameters exactly or the call fails with
// DISP_E_BADPARAMCOUNT.
#define ON_EVENT(theClass, id, dispid, member, vtsParams)                                          \
    {static_cast<UINT>(id), dispid, vtsParams,                                                     \
     [](CCmdTarget* target, DISPPARAMS* params, VARIANT* result) -> HRESULT {                      \
         return platform::afx::invokeMember(static_cast<theClass*>(target), &theClass::member,     \
                                            vtsParams, params, result);                            \
     }},

// The terminator has a null handler, then the map links the base class's event sink map.
#define END_EVENTSINK_MAP()                                                                        \
    { 0, 0, nullptr, nullptr }                                                                     \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_EVENTSINKMAP map = {&TheSinkBase::GetThisEventSinkMap, entries};              \
    return &map;                                                                                   \
    }
