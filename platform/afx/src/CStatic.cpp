/*
 * Registers CStatic's runtime class with CWnd as its base.
 */
#include "platform/afx/CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
