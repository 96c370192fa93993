#pragma once

// Calls a method of an automation object, or reads or writes one of its properties, as the class
// library's wrappers do: the arguments follow in order, typed by the VTS string `params`
// (VTS_BSTR a text, VTS_I2/VTS_I4/VTS_UI4 an int or long, VTS_BOOL a BOOL, VTS_R8 a double,
// VTS_DISPATCH an IDispatch*, VTS_PVARIANT a VARIANT*, VTS_PBOOL a VARIANT_BOOL*). The result is
// written to `result` as vtReturn says: nothing for VT_EMPTY, an IDispatch** (counted) for
// VT_DISPATCH, a CString* for VT_BSTR, a long* for VT_I4, a BOOL* for VT_BOOL, a VARIANT* for
// VT_VARIANT. Returns the object's answer; a failed call leaves the result as it was.

#include "platform/ole/Variant.h"

#include <cstdarg>

HRESULT AfxInvokeHelperV(IDispatch* object, DISPID id, WORD flags, VARTYPE vtReturn, void* result,
                         const char* params, va_list arguments);
HRESULT AfxInvokeHelper(IDispatch* object, DISPID id, WORD flags, VARTYPE vtReturn, void* result,
                        const char* params, ...);
