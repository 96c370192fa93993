#pragma once

#include "tests/support/HttpServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// An HTTP proxy on 127.0.0.1 that forwards GET and POST requests for http addresses and notes
// each address it carried. Given credentials ("user:password"), it lets through only requests that bring them
// (Basic proxy authorization) and answers the others 407.
class ForwardingProxy {
public:
    explicit ForwardingProxy(std::string credentials = {});

    int port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>", with the credentials when `withCredentials`.
    std::string url(bool withCredentials = false) const;
    std::vector<std::string> carried() const;

private:
    void forward(const httplib::Request& request, httplib::Response& response);

    std::string m_credentials;
    mutable std::mutex m_lock;
    std::vector<std::string> m_carried;
    HttpServer m_http; // last: it stops before what its handler uses goes
};

} // namespace testing_support
