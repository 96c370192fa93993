/*
 * Implements the VARIANT helpers: initialising, clearing with release of owned strings and
 * interfaces, copying with a new string or an added reference, and converting between the numeric,
 * boolean and string types. VariantChangeType first turns a by-reference source into its plain
 * value. It then reduces that value to a double, through numericValue or by parsing the text, and
 * builds the target type from the double, checking each integer's range. On failure the
 * destination is left as it was; only on success is it cleared and overwritten.
 */
#include "platform/ole/Variant.h"

#include "platform/base/Utf16.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// A value of one of the numeric types (booleans included) widened to double; nothing for others.
std::optional<double> numericValue(const VARIANT& v) {
    // Types not listed here give nothing, and the caller reports a type mismatch. VARIANT_TRUE
    // widens to -1.0, so a true VT_BOOL becomes -1 as VT_I4.
    switch (v.vt) {
    case VT_I1:
        return v.cVal;
    case VT_UI1:
        return v.bVal;
    case VT_I2:
        return v.iVal;
    case VT_UI2:
        return v.uiVal;
    case VT_I4:
        return v.lVal;
    case VT_UI4:
        return v.ulVal;
    case VT_INT:
        return v.intVal;
    case VT_UINT:
        return v.uintVal;
    case VT_R8:
        return v.dblVal;
    case VT_BOOL:
        return v.boolVal ? -1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// Only spaces and tabs are trimmed, and from_chars must then use up all the rest. " 12.5\t" gives
// 12.5, while "12abc", "+3", an empty text and a text of blanks give nothing.
std::optional<double> parseNumber(BSTR text) {
    const std::string narrow =
        platform::utf16ToUtf8(std::u16string_view(text ? text : u"", SysStringLen(text)));
    const auto begin = narrow.find_first_not_of(" \t");
    const auto end = narrow.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(narrow.data() + begin, narrow.data() + end + 1, value);
    if (ec != std::errc() || ptr != narrow.data() + end + 1)
        return std::nullopt;
    return value;
}

// NaN and the infinities fail. The bounds are compared as doubles.
template <class T> bool fits(double value) {
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

// Integers round half to even, as the platform's conversions do.
template <class T> HRESULT toInteger(double value, T& out) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. A result outside T's range,
    // such as 256 for VT_UI1, gives DISP_E_OVERFLOW and leaves out untouched.
    const double rounded = std::nearbyint(value);
    if (!fits<T>(rounded))
        return DISP_E_OVERFLOW;
    out = static_cast<T>(rounded);
    return S_OK;
}

// The source type picks the form: a boolean gives "True" or "False", a double gives the shortest
// text that reads back to the same value (2.0 gives "2"), and the other types give a whole number.
BSTR numberText(const VARIANT& v, double value) {
    std::string text;
    if (v.vt == VT_BOOL) {
        text = v.boolVal ? "True" : "False";
    } else if (v.vt == VT_R8) {
        char buffer[32];
        const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // When to_chars fails, the text stays empty.
        text.assign(buffer, ec == std::errc() ? ptr : buffer);
    } else {
        text = std::to_string(static_cast<long long>(value));
    }
    const std::u16string wide = platform::utf8ToUtf16(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

} // namespace

// Only the type and the reserved fields are set; the value itself is left as it was.
void VariantInit(VARIANTARG* variant) {
    if (!variant)
        return;
    variant->vt = VT_EMPTY;
    variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* variant) {
    if (!variant)
        return E_INVALIDARG;
    // A by-reference value does not own what it points to, so nothing is freed for it.
    if (!(variant->vt & VT_BYREF)) {
        switch (variant->vt) {
        case VT_BSTR:
            SysFreeString(variant->bstrVal);
            break;
        case VT_DISPATCH:
            if (variant->pdispVal)
                variant->pdispVal->Release();
            break;
        case VT_UNKNOWN:
            if (variant->punkVal)
                variant->punkVal->Release();
            break;
        default:
            break;
        }
    }
    variant->vt = VT_EMPTY;
    // Nulling the union's pointer means a second clear has nothing to release.
    variant->byref = nullptr;
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* source) {
    if (!dest || !source)
        return E_INVALIDARG;
    if (dest == source)
        return S_OK;
    // The copy is completed before dest is cleared, so a failed string allocation leaves dest
    // untouched.
    VARIANT copy = *source;
    if (!(source->vt & VT_BYREF)) {
        if (source->vt == VT_BSTR && source->bstrVal) {
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
            // pdispVal and punkVal share the same slot of the union, so one AddRef covers both
            // interface types.
            source->punkVal->AddRef();
        }
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* source, unsigned short /*flags*/,
                          VARTYPE type) {
    if (!dest || !source)
        return E_INVALIDARG;
    // The result is built apart from dest so that a failure never touches dest.
    VARIANT value;
    VariantInit(&value);
    // A value held by reference converts as the value it refers to.
    VARIANT plain = *source;
    if (source->vt & VT_BYREF) {
        if (!source->byref)
            return E_INVALIDARG;
        // Only the by-reference types listed below are read; any other gives DISP_E_BADVARTYPE.
        plain.vt = source->vt & ~VT_BYREF;
        switch (plain.vt) {
        case VT_I4:
            plain.lVal = *source->plVal;
            break;
        case VT_INT:
            plain.intVal = *source->pintVal;
            break;
        case VT_UINT:
            plain.uintVal = *source->puintVal;
            break;
        case VT_BOOL:
            plain.boolVal = *source->pboolVal;
            break;
        case VT_R8:
            plain.dblVal = *source->pdblVal;
            break;
        case VT_BSTR:
            plain.bstrVal = *source->pbstrVal;
            break;
        case VT_VARIANT:
            // The variant referred to holds its value itself: a reference to a reference (or
            // to itself) would never end.
            if (source->pvarVal->vt == (VT_VARIANT | VT_BYREF))
                return DISP_E_BADVARTYPE;
            return VariantChangeType(dest, source->pvarVal, 0, type);
        default:
            return DISP_E_BADVARTYPE;
        }
    }
    // The same type is still copied, so a string gets its own new allocation.
    if (plain.vt == type)
        return VariantCopy(dest, &plain);

    std::optional<double> number = numericValue(plain);
    if (!number && plain.vt == VT_BSTR) {
        // For a boolean target, "True" or "true" means -1 and "False" or "false" means 0. Any
        // other text is parsed as a number, so "1" gives VARIANT_TRUE and "yes" fails.
        if (type == VT_BOOL) {
            const std::u16string_view text(plain.bstrVal ? plain.bstrVal : u"",
                                           SysStringLen(plain.bstrVal));
            if (text == u"True" || text == u"true")
                number = -1;
            else if (text == u"False" || text == u"false")
                number = 0;
        }
        if (!number)
            number = parseNumber(plain.bstrVal);
        if (!number)
            return DISP_E_TYPEMISMATCH;
    }
    // An empty value counts as 0, so VT_EMPTY gives 0 as VT_I4 and, below, an empty string as
    // VT_BSTR.
    if (!number && plain.vt == VT_EMPTY)
        number = 0;
    if (!number)
        return DISP_E_TYPEMISMATCH;

    HRESULT hr = S_OK;
    value.vt = type;
    switch (type) {
    case VT_I1:
        hr = toInteger(*number, value.cVal);
        break;
    case VT_UI1:
        hr = toInteger(*number, value.bVal);
        break;
    case VT_I2:
        hr = toInteger(*number, value.iVal);
        break;
    case VT_UI2:
        hr = toInteger(*number, value.uiVal);
        break;
    case VT_I4:
        hr = toInteger(*number, value.lVal);
        break;
    case VT_UI4:
        hr = toInteger(*number, value.ulVal);
        break;
    case VT_INT:
        hr = toInteger(*number, value.intVal);
        break;
    case VT_UINT:
        hr = toInteger(*number, value.uintVal);
        break;
    case VT_R8:
        value.dblVal = *number;
        break;
    case VT_BOOL:
        // Any nonzero value, 0.5 for example, becomes VARIANT_TRUE.
        value.boolVal = *number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_BSTR:
        // plain is passed so that the source type chooses the text: a VT_BOOL of -1 gives "True",
        // and a VT_I4 of 42 gives "42".
        value.bstrVal = plain.vt == VT_EMPTY ? SysAllocString(u"") : numberText(plain, *number);
        if (!value.bstrVal)
            hr = E_OUTOFMEMORY;
        break;
    default:
        hr = DISP_E_TYPEMISMATCH;
        break;
    }
    if (FAILED(hr))
        return hr;
    VariantClear(dest);
    *dest = value;
    return S_OK;
}
