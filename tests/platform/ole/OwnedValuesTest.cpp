// The owned automation values: every reference taken is given back exactly once, whichever way
// the holder is copied, moved, filled by a call or emptied.

#include "platform/ole/ComPtr.h"

#include <gtest/gtest.h>
#include <utility>

using platform::ole::Bstr;
using platform::ole::ComPtr;
using platform::ole::Variant;

namespace {

// Counts its references; never frees itself. Answers for IDispatch only.
struct Counted : IDispatch {
    int refs = 1;
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!(iid == IID_IDispatch)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

// A call that hands out a counted reference.
HRESULT handOut(Counted& object, IDispatch** out) {
    object.AddRef();
    *out = &object;
    return S_OK;
}

} // namespace

TEST(ComPtr, EveryReferenceTakenIsGivenBackOnce) {
    Counted object;
    {
        ComPtr<IDispatch> own(&object);
        EXPECT_EQ(object.refs, 2);
        ComPtr<IDispatch> copy = own;
        EXPECT_EQ(object.refs, 3);
        ComPtr<IDispatch> moved = std::move(copy);
        EXPECT_EQ(object.refs, 3) << "a move takes no reference";
        EXPECT_FALSE(copy);
        moved = own; // the same object again: one given back, one taken
        EXPECT_EQ(object.refs, 3);
        moved.reset();
        EXPECT_EQ(object.refs, 2);
        ASSERT_EQ(handOut(object, moved.put()), S_OK);
        EXPECT_EQ(object.refs, 3) << "a call's counted reference is taken over, not counted again";
        handOut(object, moved.put()); // filled again: the one held first is given back
        EXPECT_EQ(object.refs, 3);
        ComPtr<IUnknown> other = own.as<IUnknown>(IID_IUnknown);
        EXPECT_FALSE(other) << "an interface it does not answer for";
        ComPtr<IDispatch> same = own.as<IDispatch>(IID_IDispatch);
        EXPECT_EQ(object.refs, 4);
        IDispatch* handed = same.detach();
        EXPECT_EQ(object.refs, 4);
        ComPtr<IDispatch> adopted = ComPtr<IDispatch>::attach(handed);
        EXPECT_EQ(object.refs, 4);
    }
    EXPECT_EQ(object.refs, 1);
}

TEST(OwnedValues, AVariantAndATextAreClearedWhenTheyGo) {
    Counted object;
    {
        Variant value;
        EXPECT_EQ(value->vt, VT_EMPTY);
        value->vt = VT_DISPATCH;
        value->pdispVal = &object;
        object.AddRef(); // the variant owns this one
        VARIANT* again = value.put();
        EXPECT_EQ(object.refs, 1) << "filling it again clears what it held";
        again->vt = VT_BSTR;
        again->bstrVal = SysAllocString(u"text");
    } // the text is freed (the sanitizers' leak check sees a text left behind)
    Bstr text(u"hello");
    EXPECT_EQ(SysStringLen(text.get()), 5u);
    Bstr moved = std::move(text);
    EXPECT_EQ(text.get(), nullptr);
    BSTR handed = moved.detach();
    EXPECT_EQ(moved.get(), nullptr);
    SysFreeString(handed);
}
