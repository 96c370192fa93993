#pragma once

#include <gtk/gtk.h>
#include <memory>

namespace platform::gtk {

// A top-level GtkWidget the backend made: GTK holds the reference, so it goes by destroying it.
struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};
using TopLevelWidget = std::unique_ptr<GtkWidget, WidgetDestroyer>;

} // namespace platform::gtk
