/*
 * Calls a method or property of an IDispatch object from a C-style argument list: each byte of the
 * params text gives one argument's VARTYPE, with a flag bit for a reference, and each argument
 * becomes a VARIANT stored in reverse order, as Invoke expects. A returned value is converted to
 * the type the caller asked for and written through the result pointer. Texts and VARIANTs that
 * were copied for the call are cleared after it on every path.
 */
#include "platform/afx/InvokeHelper.h"

#include "platform/afx/CString.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/ComPtr.h"
#include "platform/ole/ConnectionPoint.h"

#include <vector>

namespace {

// The low bits of a code are the VARTYPE; for example, code 0x43 is VT_I4 with this bit set,
// passed as a pointer to a long.
constexpr unsigned char kByReference = 0x40;

// One argument from the list, as the VARIANT the call passes. Texts are copied into a BSTR and a
// VARIANT passed by value is copied: those the caller owns (`owned`) and clears after the call;
// interfaces and references are only lent.
bool takeArgument(unsigned char code, va_list* arguments, VARIANT& out, bool& owned) {
    VariantInit(&out);
    owned = false;
    const VARTYPE type = code & ~kByReference;
    if (code & kByReference) {
        out.vt = static_cast<VARTYPE>(type | VT_BYREF);
        out.byref = va_arg(*arguments, void*);
        return true;
    }
    out.vt = type;
    switch (type) {
    case VT_I2:
        // A short argument arrives promoted to int, so it is read as int and narrowed.
        out.iVal = static_cast<short>(va_arg(*arguments, int));
        return true;
    case VT_I4:
        // The caller must pass a long here; an int read as long is wrong wherever the two differ
        // in size.
        out.lVal = static_cast<LONG>(va_arg(*arguments, long));
        return true;
    case VT_UI4:
        out.ulVal = static_cast<ULONG>(va_arg(*arguments, unsigned long));
        return true;
    case VT_BOOL:
        out.boolVal = va_arg(*arguments, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case VT_R8:
        out.dblVal = va_arg(*arguments, double);
        return true;
    case VT_BSTR:
        out.bstrVal = SysAllocString(va_arg(*arguments, LPCWSTR));
        owned = true;
        return true;
    case VT_DISPATCH:
        out.pdispVal = va_arg(*arguments, IDispatch*);
        return true;
    case VT_UNKNOWN:
        out.punkVal = va_arg(*arguments, IUnknown*);
        return true;
    case VT_VARIANT: // by value: the VARIANT is passed as a pointer and copied
        VariantCopy(&out, va_arg(*arguments, VARIANT*));
        owned = true;
        return true;
    // An unknown code ends the reading of arguments, and the call then returns DISP_E_BADVARTYPE.
    default:
        return false;
    }
}

// Does nothing when there is no result pointer or no result is wanted, or when the conversion
// fails. Of the converted types, only the four listed are written; any other leaves the result
// untouched.
void storeResult(VARTYPE vtReturn, VARIANT& answer, void* result) {
    if (!result || vtReturn == VT_EMPTY)
        return;
    if (vtReturn == VT_VARIANT) {
        VariantCopy(static_cast<VARIANT*>(result), &answer);
        return;
    }
    platform::ole::Variant converted;
    if (FAILED(VariantChangeType(converted.get(), &answer, 0, vtReturn)))
        return;
    switch (vtReturn) {
    case VT_DISPATCH:
        *static_cast<IDispatch**>(result) = converted->pdispVal;
        converted->pdispVal = nullptr; // handed on, counted
        // With the type cleared, the Variant no longer releases the interface when it goes.
        converted->vt = VT_EMPTY;
        break;
    case VT_BSTR:
        *static_cast<CString*>(result) = CString(converted->bstrVal ? converted->bstrVal : u"");
        break;
    case VT_I4:
        *static_cast<long*>(result) = converted->lVal;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(result) = converted->boolVal ? TRUE : FALSE;
        break;
    default:
        break;
    }
}

} // namespace

HRESULT AfxInvokeHelperV(IDispatch* object, DISPID id, WORD flags, VARTYPE vtReturn, void* result,
                         const char* params, va_list arguments) {
    if (!object)
        return E_POINTER;
    // The call takes its arguments last first.
    const std::size_t count = params ? std::char_traits<char>::length(params) : 0;
    // The arguments are reversed: with two codes, the first argument goes to values[1] and the
    // second to values[0].
    std::vector<VARIANT> values(count);
    std::vector<char> owned(count, 0);
    for (VARIANT& v : values)
        VariantInit(&v);
    // What the call was given of its own goes after it, however it ends.
    struct OwnedArguments {
        std::vector<VARIANT>& values;
        std::vector<char>& owned;
        // Interfaces and references were not copied, so they are left alone.
        ~OwnedArguments() {
            for (std::size_t i = 0; i < values.size(); ++i)
                if (owned[i])
                    VariantClear(&values[i]);
        }
    } clearAfterwards{values, owned};
    va_list taken;
    // The copy leaves the caller's list where it was.
    va_copy(taken, arguments);
    bool known = true;
    // Reading stops at the first unknown code; the flags set so far still let the cleanup clear
    // what was copied.
    for (std::size_t i = 0; i < count && known; ++i) {
        bool own = false;
        known =
            takeArgument(static_cast<unsigned char>(params[i]), &taken, values[count - 1 - i], own);
        owned[count - 1 - i] = own ? 1 : 0;
    }
    va_end(taken);
    if (!known)
        return DISP_E_BADVARTYPE;
    // A property put needs its value named DISPID_PROPERTYPUT; that value is values[0], the last
    // argument in params.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS call{values.empty() ? nullptr : values.data(), put ? &named : nullptr,
                    static_cast<UINT>(count), put ? 1u : 0u};
    platform::ole::Variant answer;
    // When no result is wanted, Invoke is given no VARIANT for it.
    const HRESULT hr =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &call,
                       vtReturn == VT_EMPTY ? nullptr : answer.get(), nullptr, nullptr);
    // On failure the result is left as it was.
    if (SUCCEEDED(hr))
        storeResult(vtReturn, *answer.get(), result);
    return hr;
}

HRESULT AfxInvokeHelper(IDispatch* object, DISPID id, WORD flags, VARTYPE vtReturn, void* result,
                        const char* params, ...) {
    va_list arguments;
    va_start(arguments, params);
    const HRESULT hr = AfxInvokeHelperV(object, id, flags, vtReturn, result, params, arguments);
    va_end(arguments);
    return hr;
}
