// The owned automation values: every reference taken is given back exactly once, whichever way
// the holder is copied, moved, filled by a call or emptied; the platform's own objects count their
// references in one place.

#include "platform/ole/ComPtr.h"
#include "platform/ole/ConnectionPoint.h"
#include "platform/ole/NoAutomation.h"
#include "platform/ole/RefCounted.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::ole::Bstr;
using platform::ole::ComPtr;
using platform::ole::Variant;

namespace {

// Counts its references; never frees itself. Answers for IDispatch only.
struct Counted : platform::ole::NoAutomation<IDispatch> {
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

namespace {

// Two interfaces on one count; tells when it is deleted and what the count was as references go.
class Shared final : public platform::ole::RefCounted<platform::ole::NoAutomation<IDispatch>,
                                                      IConnectionPointContainer> {
public:
    Shared(bool& deleted, std::vector<ULONG>& gone) : m_deleted(deleted), m_gone(gone) {}
    ~Shared() override { m_deleted = true; }
    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT EnumConnectionPoints(void**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }

private:
    void referenceGone(ULONG left) override { m_gone.push_back(left); }
    bool& m_deleted;
    std::vector<ULONG>& m_gone;
};

} // namespace

TEST(RefCounted, BothInterfacesShareOneCountAndTheLastReleaseDeletesOnce) {
    bool deleted = false;
    std::vector<ULONG> gone;
    auto* object = new Shared(deleted, gone);
    IDispatch* dispatch = object;
    IConnectionPointContainer* container = object;
    EXPECT_EQ(dispatch->AddRef(), 1u);
    EXPECT_EQ(container->AddRef(), 2u);
    {
        ComPtr<IDispatch> held(dispatch);
        EXPECT_EQ(container->AddRef(), 4u);
    }
    EXPECT_EQ(container->Release(), 2u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(dispatch->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(container->Release(), 0u);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(gone, (std::vector<ULONG>{3, 2, 1}));
}
