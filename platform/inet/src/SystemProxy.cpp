#include "SystemProxy.h"

#include <gio/gio.h>

#include <string_view>

namespace platform::inet {

namespace {

// libcurl's name for a proxy kind GIO answers with; nothing for one it cannot take.
std::optional<std::string_view> curlSchemeOf(std::string_view scheme) {
    if (scheme == "http" || scheme == "https" || scheme == "socks4" || scheme == "socks4a" ||
        scheme == "socks5")
        return scheme;
    if (scheme == "socks")
        return "socks5h"; // any SOCKS version: the newest, host names resolved by the proxy
    return std::nullopt;
}

} // namespace

std::optional<std::string> systemProxyFor(const std::string& url) {
    GError* error = nullptr;
    gchar** proxies =
        g_proxy_resolver_lookup(g_proxy_resolver_get_default(), url.c_str(), nullptr, &error);
    if (!proxies) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::optional<std::string> way;
    // The first way the resolver offers that this transfer can take.
    for (gchar** proxy = proxies; *proxy && !way; ++proxy) {
        const std::string_view uri = *proxy;
        const auto colon = uri.find("://");
        if (colon == std::string_view::npos)
            continue;
        const std::string_view scheme = uri.substr(0, colon);
        if (scheme == "direct") {
            way = std::string();
            continue;
        }
        if (const auto curlScheme = curlSchemeOf(scheme))
            way = std::string(*curlScheme) + std::string(uri.substr(colon));
    }
    g_strfreev(proxies);
    return way;
}

} // namespace platform::inet
