#pragma once

#include <optional>
#include <string>

namespace platform::inet {

// The way out to a URL that the system's proxy settings give, as the web engine takes it: GIO's
// default proxy resolver, which reads the desktop's settings (or, without them, the http_proxy,
// https_proxy and no_proxy variables). Empty for a direct connection; otherwise the proxy as a
// URL libcurl takes ("http://user:password@host:port", "socks5h://host:port"). Nothing when the
// settings cannot be read or name no proxy kind this transfer can use.
std::optional<std::string> systemProxyFor(const std::string& url);

} // namespace platform::inet
