/*
 * The base exception has no message of its own. GetErrorMessage clears its outputs and returns
 * FALSE, so ReportError shows a generic translated text instead. Derived types that fill the
 * buffer get their own text shown.
 */
#include "platform/afx/CException.h"

#include "platform/afx/AfxMessageBox.h"
#include "platform/kernel/Translation.h"

#include <vector>

BOOL CException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    if (error && maxError > 0)
        *error = u'\0';
    return FALSE;
}

int CException::ReportError(UINT type, UINT /*messageId*/) const {
    // Longer messages are cut by GetErrorMessage to 1023 characters and a terminator.
    std::vector<WCHAR> text(1024);
    if (!GetErrorMessage(text.data(), static_cast<UINT>(text.size())))
        return AfxMessageBox(platform::translate("An unsupported operation was attempted.").c_str(),
                             type);
    return AfxMessageBox(text.data(), type);
}
