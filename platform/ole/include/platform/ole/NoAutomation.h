#pragma once

#include "platform/ole/Unknown.h"

namespace platform::ole {

// The IDispatch part of an object that offers no names and no calls of its own beyond its
// interface's methods (the browser control's document objects).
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

} // namespace platform::ole
