#include "GtkWindows.h"
#include "TopLevelWidget.h"
#include "platform/base/Utf16.h"

#include <gtk/gtk.h>
#include <map>
#include <memory>

namespace platform::gtk {

namespace {

constexpr UINT kButtons = 0x0F;

struct OpenBox {
    UINT buttons = 0;
    std::function<void(int)> answered;
    TopLevelWidget dialog;
};

// The boxes up now, by number. The model keeps their owners from input meanwhile; GTK's own
// modal grab is not used.
std::map<std::uint64_t, std::unique_ptr<OpenBox>>& openBoxes() {
    static std::map<std::uint64_t, std::unique_ptr<OpenBox>> boxes;
    return boxes;
}

int commandOf(gint response, UINT buttons) {
    switch (response) {
    case GTK_RESPONSE_CANCEL:
        return 2; // IDCANCEL
    case GTK_RESPONSE_YES:
        return 6; // IDYES
    case GTK_RESPONSE_NO:
        return 7; // IDNO
    case GTK_RESPONSE_OK:
        return 1; // IDOK
    default:
        // Closed without a button: the box's cancel, or OK when it has only that.
        return buttons == 0 ? 1 : buttons == 4 ? 7 : 2;
    }
}

void responded(GtkDialog*, gint response, gpointer number) {
    auto& boxes = openBoxes();
    const auto found = boxes.find(GPOINTER_TO_SIZE(number));
    if (found == boxes.end())
        return;
    // The box goes before its answer is given: the answer may end the program's wait at once.
    const std::unique_ptr<OpenBox> box = std::move(found->second);
    boxes.erase(found);
    box->answered(commandOf(response, box->buttons));
}

} // namespace

// A message box is a GTK dialog above the program's windows, captioned and worded as asked.
std::uint64_t showMessageBox(const MessageBoxRequest& request, std::function<void(int)> answered) {
    static std::uint64_t lastNumber = 0;
    if (request.endedByQuit) {
        answered(0);
        return 0;
    }
    const UINT buttons = request.type & kButtons;
    const GtkButtonsType gtkButtons = buttons == 1   ? GTK_BUTTONS_OK_CANCEL
                                      : buttons == 4 ? GTK_BUTTONS_YES_NO
                                                     : GTK_BUTTONS_OK;
    auto box = std::make_unique<OpenBox>();
    box->buttons = buttons;
    box->answered = std::move(answered);
    box->dialog.reset(gtk_message_dialog_new(nullptr, GtkDialogFlags{}, GTK_MESSAGE_OTHER,
                                             gtkButtons, "%s",
                                             platform::utf16ToUtf8(request.text).c_str()));
    GtkWidget* dialog = box->dialog.get();
    gtk_window_set_title(GTK_WINDOW(dialog), platform::utf16ToUtf8(request.caption).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    const std::uint64_t number = ++lastNumber;
    g_signal_connect(dialog, "response", G_CALLBACK(&responded), GSIZE_TO_POINTER(number));
    openBoxes().emplace(number, std::move(box));
    gtk_widget_show(dialog);
    return number;
}

void closeMessageBox(std::uint64_t number) {
    openBoxes().erase(number);
}

} // namespace platform::gtk
