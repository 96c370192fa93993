/*
 * Checks the runtime class records: IsKindOf walks from an object's record through the chain of
 * base pointers, and each record carries its class name, object size and base. CreateObject makes
 * a constructed object only when the record has a creation function. CShape uses the dynamic
 * macros only, CCircle the creatable ones, and CRing declares nothing, so it inherits its base's
 * record.
 */
#include "platform/afx/AppShell.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/CWinApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)

public:
    CShape() = default;
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)

public:
    int radius = 7;
};
// Unlike IMPLEMENT_DYNAMIC above, this gives the record a creation function, which the last test
// relies on.
IMPLEMENT_DYNCREATE(CCircle, CShape)

// Declares nothing itself: it answers with its nearest declaring base.
class CRing : public CCircle {};

// Gives the application class a concrete object, so its place in the chain can be checked.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(u"TestApp") {}
};

} // namespace

TEST(RuntimeClass, IsKindOfFollowsTheChainOfBases) {
    const CCircle circle;
    const CShape shape;
    const CRing ring;
    const CDialogEx dialog;
    const CButton button;
    const CTestApp app;
    const struct {
        const char* what;
        const CObject& object;
        const CRuntimeClass* runtimeClass;
        bool kind;
    } cases[] = {
        {"circle is a circle", circle, RUNTIME_CLASS(CCircle), true},
        {"circle is a shape", circle, RUNTIME_CLASS(CShape), true},
        {"circle is an object", circle, RUNTIME_CLASS(CObject), true},
        {"shape is no circle", shape, RUNTIME_CLASS(CCircle), false},
        {"ring is a circle", ring, RUNTIME_CLASS(CCircle), true},
        {"circle is no window", circle, RUNTIME_CLASS(CWnd), false},
        {"dialog is a dialog", dialog, RUNTIME_CLASS(CDialog), true},
        {"dialog is a window", dialog, RUNTIME_CLASS(CWnd), true},
        {"dialog is a command target", dialog, RUNTIME_CLASS(CCmdTarget), true},
        {"dialog is an object", dialog, RUNTIME_CLASS(CObject), true},
        {"dialog is no button", dialog, RUNTIME_CLASS(CButton), false},
        {"button is a window", button, RUNTIME_CLASS(CWnd), true},
        {"button is no label", button, RUNTIME_CLASS(CStatic), false},
        {"button is no dialog", button, RUNTIME_CLASS(CDialog), false},
        {"application is a command target", app, RUNTIME_CLASS(CCmdTarget), true},
        {"application is no window", app, RUNTIME_CLASS(CWnd), false},
        {"a null class matches nothing", circle, nullptr, false},
    };
    // Each failure reports its label; the last case requires IsKindOf to answer FALSE for a null
    // class.
    for (const auto& c : cases)
        EXPECT_EQ(c.object.IsKindOf(c.runtimeClass), c.kind ? TRUE : FALSE) << c.what;
    // Without a declaration of its own, a CRing reports CCircle's record, so its IsKindOf checks
    // begin at CCircle.
    EXPECT_EQ(ring.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
}

TEST(RuntimeClass, DescribesTheClassByNameSizeAndBase) {
    const struct {
        const CRuntimeClass* runtimeClass;
        const char* name;
        const CRuntimeClass* base;
    } cases[] = {
        {RUNTIME_CLASS(CObject), "CObject", nullptr},
        {RUNTIME_CLASS(CCmdTarget), "CCmdTarget", RUNTIME_CLASS(CObject)},
        {RUNTIME_CLASS(CWnd), "CWnd", RUNTIME_CLASS(CCmdTarget)},
        {RUNTIME_CLASS(CDialog), "CDialog", RUNTIME_CLASS(CWnd)},
        {RUNTIME_CLASS(CDialogEx), "CDialogEx", RUNTIME_CLASS(CDialog)},
        {RUNTIME_CLASS(CButton), "CButton", RUNTIME_CLASS(CWnd)},
        {RUNTIME_CLASS(CStatic), "CStatic", RUNTIME_CLASS(CWnd)},
        {RUNTIME_CLASS(CWinApp), "CWinApp", RUNTIME_CLASS(CCmdTarget)},
        {RUNTIME_CLASS(CMFCVisualManagerWindows), "CMFCVisualManagerWindows",
         RUNTIME_CLASS(CMFCVisualManager)},
        {RUNTIME_CLASS(CCircle), "CCircle", RUNTIME_CLASS(CShape)},
    };
    for (const auto& c : cases) {
        // Compared as std::string so that the characters are checked, not the pointer.
        EXPECT_EQ(std::string(c.runtimeClass->m_lpszClassName), c.name);
        EXPECT_EQ(c.runtimeClass->m_pBaseClass, c.base) << c.name;
    }
    // The recorded size is sizeof of the class itself, members such as radius included.
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    EXPECT_EQ(RUNTIME_CLASS(CDialogEx)->m_nObjectSize, static_cast<int>(sizeof(CDialogEx)));
}

TEST(RuntimeClass, OnlyDynamicallyCreatableClassesMakeObjects) {
    const std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    const auto* circle = dynamic_cast<const CCircle*>(made.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 7); // constructed, not just allocated

    // CWnd's record has a creation function, so a bare window object can be made from it.
    const std::unique_ptr<CObject> window(RUNTIME_CLASS(CWnd)->CreateObject());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRuntimeClass(), RUNTIME_CLASS(CWnd));

    // These records have no creation function, and CreateObject on them returns null instead of
    // making anything.
    for (const CRuntimeClass* declaredOnly : {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShape),
                                              RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CButton)}) {
        EXPECT_EQ(declaredOnly->m_pfnCreateObject, nullptr) << declaredOnly->m_lpszClassName;
        EXPECT_EQ(declaredOnly->CreateObject(), nullptr) << declaredOnly->m_lpszClassName;
    }
}
