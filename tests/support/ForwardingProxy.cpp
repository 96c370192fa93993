/*
 * Runs a small HTTP forward proxy on the loopback address for tests. Each GET or POST must name a
 * whole address and, when credentials were given, carry them as Basic proxy authorization; its
 * target is then recorded and the request replayed to the named host, whose answer is copied back.
 * Server threads add to the record while the test thread reads it, so both sides take the mutex.
 */
#include "tests/support/ForwardingProxy.h"

#include <regex>

namespace testing_support {

namespace {

// Standard Base64: each three bytes give four digits of six bits; a last group of one byte gives
// two digits and "==", of two bytes three digits and "=".
std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            value |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(value >> 18) & 63];
        text += kDigits[(value >> 12) & 63];
        text += left > 1 ? kDigits[(value >> 6) & 63] : '=';
        text += left > 2 ? kDigits[value & 63] : '=';
    }
    return text;
}

} // namespace

ForwardingProxy::ForwardingProxy(std::string credentials) : m_credentials(std::move(credentials)) {
    auto forwarding = [this](const httplib::Request& request, httplib::Response& response) {
        forward(request, response);
    };
    m_http.server().Get(".*", forwarding);
    m_http.server().Post(".*", forwarding);
}

std::string ForwardingProxy::url(bool withCredentials) const {
    // The credentials go in as user information before the host, only when asked for and when
    // there are any.
    return "http://" + (withCredentials && !m_credentials.empty() ? m_credentials + "@" : "") +
           "127.0.0.1:" + std::to_string(port());
}

std::vector<std::string> ForwardingProxy::carried() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_carried;
}

void ForwardingProxy::forward(const httplib::Request& request, httplib::Response& response) {
    // A proxy is asked for whole addresses: http://host[:port]/path.
    static const std::regex kAbsolute(R"(^http://([^/:]+)(?::(\d+))?(/.*)?$)");
    std::smatch parts;
    // A target such as /path, as sent to an origin server rather than to a proxy, gets 400.
    if (!std::regex_match(request.target, parts, kAbsolute)) {
        response.status = 400;
        return;
    }
    // The header must match exactly, so another scheme or encoding of the same credentials also
    // gets 407.
    if (!m_credentials.empty() &&
        request.get_header_value("Proxy-Authorization") != "Basic " + base64(m_credentials)) {
        response.status = 407;
        response.set_header("Proxy-Authenticate", "Basic realm=\"test proxy\"");
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Recorded before the upstream call, so a target whose host cannot be reached is still
        // listed.
        m_carried.push_back(request.target);
    }
    httplib::Client upstream(parts[1].str(), parts[2].matched ? std::stoi(parts[2].str()) : 80);
    upstream.set_connection_timeout(5);
    upstream.set_read_timeout(10);
    httplib::Headers headers;
    // Headers meant for the proxy or this connection are dropped, and so are the address entries
    // cpp-httplib adds to each received request; Host is left for the client to set for the
    // upstream host.
    for (const auto& [name, value] : request.headers)
        if (name != "Proxy-Authorization" && name != "Proxy-Connection" && name != "Host" &&
            name != "Connection" && name != "REMOTE_ADDR" && name != "REMOTE_PORT" &&
            name != "LOCAL_ADDR" && name != "LOCAL_PORT")
            headers.emplace(name, value);
    const std::string path = parts[3].matched ? parts[3].str() : "/";
    const auto answer = request.method == "POST"
                            ? upstream.Post(path, headers, request.body,
                                            request.get_header_value("Content-Type").c_str())
                            : upstream.Get(path, headers);
    if (!answer) {
        response.status = 502;
        return;
    }
    response.status = answer->status;
    // Length and framing headers are left out because set_content gives the response the copied
    // body's own length.
    for (const auto& [name, value] : answer->headers)
        if (name != "Content-Length" && name != "Transfer-Encoding" && name != "Connection")
            response.headers.emplace(name, value);
    response.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
}

} // namespace testing_support
