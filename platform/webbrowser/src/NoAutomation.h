#pragma once

#include "platform/ole/Unknown.h"

namespace platform::webbrowser {

// The IDispatch part of the control's document objects, which offer no names and no calls of
// their own beyond their interface's methods.
template <typename Interface> class NoAutomation : public Interface {
public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    ~NoAutomation() = default;
};

} // namespace platform::webbrowser
