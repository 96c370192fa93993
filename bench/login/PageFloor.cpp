// The page's floor: the least WebKitGTK program that shows the login page where the program's
// panel shows it, an undecorated window holding one 631 x 446 web view at the panel's place on
// the screen. Usage: tarnwick-bench-page-floor URL

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    gtk_init(nullptr, nullptr);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 631, 446);
    // The program's window is centred on the 1920 x 1080 screen at (293, 177) and its panel is
    // at (560, 177) in the window.
    gtk_window_move(GTK_WINDOW(window), 853, 354);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
