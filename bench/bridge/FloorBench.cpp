// The channel's floor: a minimal WebKitGTK program whose page makes 1,000 synchronous requests to
// a bare custom URI scheme that answers at once, timed in the page. Prints "floor_us=X".

#include <gtk/gtk.h>
#include <httplib.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

// Each request is a synchronous XMLHttpRequest, so the loop times full round trips; one untimed
// request runs first, and the average goes back through the "done" handler.
constexpr char kPage[] = R"(<!doctype html><html><body><script>
function ask() {
  var r = new XMLHttpRequest();
  r.open('GET', 'bench-floor://answer/', false);
  r.send(null);
  return r.responseText;
}
ask();
var n = 1000, start = performance.now();
for (var i = 0; i < n; ++i) ask();
window.webkit.messageHandlers.done.postMessage(((performance.now() - start) * 1000 / n).toFixed(1));
</script></body></html>)";

void answer(WebKitURISchemeRequest* request, gpointer) {
    static const char body[] = "{}";
    // sizeof body - 1 leaves out the terminating NUL, so both the stream and the response length
    // are 2.
    GInputStream* stream = g_memory_input_stream_new_from_data(body, sizeof body - 1, nullptr);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, sizeof body - 1);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

// Prints the page's average as it arrives and ends gtk_main, after which main stops the server.
void done(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::printf("floor_us=%s\n", text);
    g_free(text);
    gtk_main_quit();
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kPage, "text/html");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    WebKitWebContext* context = webkit_web_context_new();
    // The scheme is registered on the context before the view is created with that context.
    webkit_web_context_register_uri_scheme(context, "bench-floor", &answer, nullptr, nullptr);
    // Marking the scheme CORS-enabled lets the http page make cross-origin requests to it; the
    // handler supplies the matching header.
    webkit_security_manager_register_uri_scheme_as_cors_enabled(
        webkit_web_context_get_security_manager(context), "bench-floor");
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The signal detail "done" matches the handler name registered next and the page's
    // messageHandlers.done.
    g_signal_connect(content, "script-message-received::done", G_CALLBACK(done), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "done");
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", content, nullptr));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 150);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
    // Guard: a page that never reports ends the loop after 60 s; nothing is printed then and the
    // exit code is still 0.
    g_timeout_add_seconds(
        60,
        [](gpointer) -> gboolean {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        },
        nullptr);
    gtk_main();
    // Stopping the server before the join lets the serving thread's listen return.
    server.stop();
    serving.join();
    return 0;
}
