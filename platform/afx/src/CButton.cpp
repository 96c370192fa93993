/*
 * Gives CButton runtime class information, with CWnd as its base.
 */
#include "platform/afx/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
