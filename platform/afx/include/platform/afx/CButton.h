#pragma once

#include "platform/afx/CWnd.h"

// A push button of a dialog, bound with DDX_Control; an owner-drawn one draws itself in DrawItem.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
};
