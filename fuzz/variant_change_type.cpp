// Automation values of every kind the conversions know (and some they do not), built from the
// fuzz bytes, converted to each type into a fresh variant, into one that held a text, and in
// place. Everything is cleared at the end, so that a text or a reference the conversions leak or
// free twice shows: texts through the leak checker, interface references through a counter.

#include "fuzz/Check.h"
#include "platform/ole/NoAutomation.h"
#include "platform/ole/Variant.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An interface that only counts its references.
struct CountedObject : platform::ole::NoAutomation<IDispatch> {
    int refs = 1;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
};

constexpr VARTYPE kTargets[] = {VT_EMPTY,   VT_NULL,    VT_I1,           VT_UI1,   VT_I2,
                                VT_UI2,     VT_I4,      VT_UI4,          VT_INT,   VT_UINT,
                                VT_R8,      VT_BOOL,    VT_BSTR,         VT_ERROR, VT_DISPATCH,
                                VT_UNKNOWN, VT_VARIANT, VT_I4 | VT_BYREF};

// What a value held by reference refers to; it outlives the variants that refer to it.
struct Referred {
    LONG l = 0;
    int i = 0;
    UINT u = 0;
    VARIANT_BOOL b = 0;
    double d = 0;
    BSTR text = nullptr;
    VARIANT inner{};
    ~Referred() {
        SysFreeString(text);
        VariantClear(&inner);
    }
};

BSTR makeText(FuzzedDataProvider& input) {
    const auto units = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    std::u16string text;
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text += static_cast<char16_t>(input.ConsumeIntegral<std::uint16_t>());
    // Now and then a number or a truth value, which the text conversions read.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 1:
        text = u" -12.5e3\t";
        break;
    case 2:
        text = input.ConsumeBool() ? u"True" : u"false";
        break;
    default:
        break;
    }
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// A value that owns nothing by reference (a text or an interface at most).
VARIANT makePlain(FuzzedDataProvider& input, CountedObject& object) {
    VARIANT v;
    VariantInit(&v);
    v.byref = nullptr;
    switch (input.ConsumeIntegralInRange(0, 17)) {
    case 0:
        break;
    case 1:
        v.vt = VT_NULL;
        break;
    case 2:
        v.vt = VT_I1;
        v.cVal = input.ConsumeIntegral<char>();
        break;
    case 3:
        v.vt = VT_UI1;
        v.bVal = input.ConsumeIntegral<BYTE>();
        break;
    case 4:
        v.vt = VT_I2;
        v.iVal = input.ConsumeIntegral<short>();
        break;
    case 5:
        v.vt = VT_UI2;
        v.uiVal = input.ConsumeIntegral<WORD>();
        break;
    case 6:
        v.vt = VT_I4;
        v.lVal = input.ConsumeIntegral<LONG>();
        break;
    case 7:
        v.vt = VT_UI4;
        v.ulVal = input.ConsumeIntegral<ULONG>();
        break;
    case 8:
        v.vt = VT_INT;
        v.intVal = input.ConsumeIntegral<int>();
        break;
    case 9:
        v.vt = VT_UINT;
        v.uintVal = input.ConsumeIntegral<UINT>();
        break;
    case 10:
        v.vt = VT_R8;
        v.dblVal = input.ConsumeFloatingPoint<double>();
        break;
    case 11:
        v.vt = VT_BOOL;
        v.boolVal = input.ConsumeIntegral<VARIANT_BOOL>();
        break;
    case 12:
        v.vt = VT_BSTR;
        v.bstrVal = makeText(input);
        break;
    case 13:
        v.vt = VT_BSTR; // the null text is the empty text
        break;
    case 14:
        v.vt = VT_ERROR;
        v.scode = input.ConsumeIntegral<HRESULT>();
        break;
    case 15:
        v.vt = input.ConsumeBool() ? VT_DISPATCH : VT_UNKNOWN;
        object.AddRef();
        v.pdispVal = &object;
        break;
    case 16:
        v.vt = VT_DISPATCH; // no object
        break;
    default: {
        // A type the conversions do not know, holding no pointer of its own.
        const VARTYPE type = input.ConsumeIntegral<VARTYPE>() & VT_TYPEMASK;
        if (type != VT_BSTR && type != VT_DISPATCH && type != VT_UNKNOWN)
            v.vt = type;
        v.intPtrVal = input.ConsumeIntegral<INT_PTR>();
        break;
    }
    }
    return v;
}

// A value, possibly held by reference to storage in `referred`.
VARIANT makeValue(FuzzedDataProvider& input, CountedObject& object, Referred& referred) {
    if (!input.ConsumeBool())
        return makePlain(input, object);
    VARIANT v;
    VariantInit(&v);
    switch (input.ConsumeIntegralInRange(0, 8)) {
    case 0:
        v.vt = VT_I4 | VT_BYREF;
        referred.l = input.ConsumeIntegral<LONG>();
        v.plVal = &referred.l;
        break;
    case 1:
        v.vt = VT_INT | VT_BYREF;
        referred.i = input.ConsumeIntegral<int>();
        v.pintVal = &referred.i;
        break;
    case 2:
        v.vt = VT_UINT | VT_BYREF;
        referred.u = input.ConsumeIntegral<UINT>();
        v.puintVal = &referred.u;
        break;
    case 3:
        v.vt = VT_BOOL | VT_BYREF;
        referred.b = input.ConsumeIntegral<VARIANT_BOOL>();
        v.pboolVal = &referred.b;
        break;
    case 4:
        v.vt = VT_R8 | VT_BYREF;
        referred.d = input.ConsumeFloatingPoint<double>();
        v.pdblVal = &referred.d;
        break;
    case 5:
        v.vt = VT_BSTR | VT_BYREF;
        referred.text = makeText(input);
        v.pbstrVal = &referred.text;
        break;
    case 6:
        v.vt = VT_VARIANT | VT_BYREF;
        referred.inner = makePlain(input, object);
        v.pvarVal = &referred.inner;
        break;
    case 7:
        v.vt = VT_I4 | VT_BYREF; // refers to nothing
        v.byref = nullptr;
        break;
    default:
        v.vt = VT_I2 | VT_BYREF; // a type not taken by reference
        v.plVal = &referred.l;
        break;
    }
    return v;
}

// Numbers and truth values written as text read back as the same value.
void checkTextRoundTrip(const VARIANT& source) {
    const VARTYPE type = source.vt;
    if (type == VT_EMPTY || type == VT_NULL || type == VT_ERROR || type == VT_BSTR ||
        type == VT_DISPATCH || type == VT_UNKNOWN || (type & VT_BYREF) || type > VT_UINT)
        return;
    VARIANT text;
    VariantInit(&text);
    if (VariantChangeType(&text, &source, 0, VT_BSTR) != S_OK)
        return;
    VARIANT back;
    VariantInit(&back);
    check(VariantChangeType(&back, &text, 0, type) == S_OK);
    check(back.vt == type);
    switch (type) {
    case VT_R8:
        check(std::isnan(source.dblVal) ? std::isnan(back.dblVal) : back.dblVal == source.dblVal);
        break;
    case VT_BOOL:
        check((back.boolVal != 0) == (source.boolVal != 0));
        break;
    case VT_I1:
        check(back.cVal == source.cVal);
        break;
    case VT_UI1:
        check(back.bVal == source.bVal);
        break;
    case VT_I2:
        check(back.iVal == source.iVal);
        break;
    case VT_UI2:
        check(back.uiVal == source.uiVal);
        break;
    case VT_I4:
        check(back.lVal == source.lVal);
        break;
    case VT_UI4:
        check(back.ulVal == source.ulVal);
        break;
    case VT_INT:
        check(back.intVal == source.intVal);
        break;
    case VT_UINT:
        check(back.uintVal == source.uintVal);
        break;
    default:
        break;
    }
    VariantClear(&back);
    VariantClear(&text);
}

void convertEveryWay(FuzzedDataProvider& input, const VARIANT& source) {
    std::vector<VARTYPE> targets(std::begin(kTargets), std::end(kTargets));
    targets.push_back(input.ConsumeIntegral<VARTYPE>());
    for (const VARTYPE type : targets) {
        VARIANT fresh;
        VariantInit(&fresh);
        if (VariantChangeType(&fresh, &source, 0, type) == S_OK)
            check(fresh.vt == type);
        VariantClear(&fresh);

        // A text already there is released when the conversion replaces it, kept otherwise.
        VARIANT holding;
        VariantInit(&holding);
        holding.vt = VT_BSTR;
        holding.bstrVal = SysAllocString(u"earlier");
        VariantChangeType(&holding, &source, 0, type);
        VariantClear(&holding);

        VARIANT inPlace;
        VariantInit(&inPlace);
        if (VariantCopy(&inPlace, &source) == S_OK &&
            VariantChangeType(&inPlace, &inPlace, 0, type) == S_OK)
            check(inPlace.vt == type);
        VariantClear(&inPlace);
    }
    checkTextRoundTrip(source);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    CountedObject object;
    for (int values = 0; values < 8 && input.remaining_bytes() > 0; ++values) {
        Referred referred;
        VARIANT source = makeValue(input, object, referred);
        convertEveryWay(input, source);
        VariantClear(&source);
    }
    // Every reference taken was given back, and none more.
    check(object.refs == 1);
    return 0;
}
