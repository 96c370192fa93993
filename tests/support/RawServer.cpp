/*
 * Runs a loopback TCP server on a port the kernel picks, with one worker thread that accepts
 * connections and hands each connected socket to the test's handler, then closes it. The thread
 * polls the listener with a 50 ms timeout rather than blocking in accept, so it sees the shared
 * m_stopping flag soon after the destructor sets it. The same flag goes to the handler, so a
 * stalling handler can also return. The static helpers are building blocks for handlers, and
 * unusedPort gives a port with no listener for connection-refused cases.
 */
#include "tests/support/RawServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Binding to port 0 lets the kernel choose a free port; getsockname then reads the chosen port
// back into `port`, in host byte order.
int listenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

RawServer::RawServer(Handler handler) : m_handler(std::move(handler)) {
    m_listener = listenOnLoopback(m_port);
    // Connections are served one at a time on this thread, so while a handler runs, later
    // connections wait in the listen backlog of 16.
    m_thread = std::thread([this] {
        while (!m_stopping) {
            pollfd fd{m_listener, POLLIN, 0};
            // A timeout or poll error both just loop again, which rechecks m_stopping at least
            // every 50 ms.
            if (poll(&fd, 1, 50) <= 0)
                continue;
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            // Counted before the handler runs, so connections() already includes a connection
            // whose handler is still busy.
            ++m_connections;
            m_handler(client, m_stopping);
            close(client);
        }
    });
}

// The flag is set before the join so that both the loop and any running handler return. The
// listener is closed only after the join, so the thread never polls a closed descriptor.
RawServer::~RawServer() {
    m_stopping = true;
    m_thread.join();
    close(m_listener);
}

bool RawServer::sendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a peer that has gone fail with an error instead of raising
        // SIGPIPE in the test process. A short send continues from the offset already reached.
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Reading one byte at a time stops right after the blank line, so any request body stays unread in
// the socket for the handler. A closed peer or a recv error returns the bytes gathered so far.
std::string RawServer::readRequestHead(int socket) {
    std::string head;
    char c = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd fd{socket, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0)
            continue;
        if (recv(socket, &c, 1, 0) != 1)
            return head;
        head += c;
    }
    return head;
}

// Linger on with a zero timeout makes the later close() of this socket send an RST.
void RawServer::resetConnection(int socket) {
    linger option{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &option, sizeof option);
}

// Sleeps in 10 ms steps until the flag is set or maxMs has passed, so it can overshoot by up to
// about 10 ms.
void RawServer::waitForStop(const std::atomic<bool>& stopping, int maxMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!stopping && std::chrono::steady_clock::now() < deadline)
        usleep(10000);
}

int unusedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    close(fd); // nothing listens on it any more; the kernel does not hand it out again at once
    return port;
}

} // namespace testing_support
