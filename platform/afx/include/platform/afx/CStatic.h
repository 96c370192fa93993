#pragma once

#include "platform/afx/CWnd.h"

// A label or picture of a dialog, bound with DDX_Control.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};
