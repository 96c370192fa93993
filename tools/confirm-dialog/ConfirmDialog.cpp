// Shows the quit confirmation dialog on its own, centred on the display, as the login overlay's
// close button runs it. Prints "result N" with the dialog's result (1 confirmed, 2 cancelled,
// -1 when it could not be made) and exits with that code (255 for -1).

#include "ui/ConfirmDlg.h"

#include "res/ResourceTable.h"

#include "platform/afx/CWinApp.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/kernel/Resources.h"

#include <clocale>
#include <cstdio>

int main() {
    std::setlocale(LC_ALL, "");
    platform::registerResourceModule(tarnwickResources());
    if (!platform::gtk::installGtkBackend()) {
        std::fprintf(stderr,
                     "tarnwick-confirm-dialog: cannot open an X11 display (is DISPLAY set?)\n");
        return 1;
    }
    CWinApp app(u"tarnwick-confirm-dialog");
    CConfirmDlg dialog;
    const INT_PTR result = dialog.DoModal();
    std::printf("result %d\n", static_cast<int>(result));
    return static_cast<int>(result & 0xFF);
}
