#include "platform/inet/HttpTransfer.h"

#include "platform/base/Waiting.h"

#include "platform/inet/InternetErrors.h"

#include "CurlLibrary.h"
#include "ResponseHeaders.h"
#include "SystemProxy.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace platform::inet {

namespace {

using Clock = std::chrono::steady_clock;

// Above this many buffered body bytes the transfer pauses until the reader catches up.
constexpr std::size_t kBufferLimit = 1 << 20;
constexpr long kReceiveChunk = 64 * 1024;
constexpr int kPollSliceMs = 100;

// Handles exist only once the library is open.
struct EasyDeleter {
    void operator()(CURL* easy) const { curlLibrary()->easyCleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curlLibrary()->multiCleanup(multi); }
};

bool startsSecure(std::string_view url) {
    constexpr std::string_view kScheme = "https:";
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == (b | 0x20); });
}

DWORD errorOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_TOO_MANY_REDIRECTS:
        return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // An answer without a status line (HTTP/0.9), or a redirect to another protocol.
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    case CURLE_PEER_FAILED_VERIFICATION:
        return ERROR_INTERNET_SEC_CERT_ERRORS;
    case CURLE_SSL_CONNECT_ERROR:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

} // namespace

struct HttpTransfer::State {
    const CurlLibrary& curl;
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::unique_ptr<CURL, EasyDeleter> easy;
    SessionOptions options;
    std::function<bool()> abandoned;

    std::vector<char> body;
    std::size_t readPosition = 0;
    bool paused = false;

    bool responseComplete = false; // the final response's headers have all arrived
    long responseStatus = 0;
    bool responseHasLocation = false;

    bool finished = false;
    bool throughProxy = false;
    bool startedSecure = false; // the first address is https: every redirect must be too
    CURLcode result = CURLE_OK;
    bool stalled = false;
    bool cancelled = false;
    Clock::time_point lastActivity = Clock::now();
    std::uint64_t deliveries = 0; // header lines and body chunks received so far

    std::size_t buffered() const { return body.size() - readPosition; }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* state = static_cast<State*>(self);
        const std::string_view line(data, size * count);
        state->lastActivity = Clock::now();
        ++state->deliveries;
        // The body also marks the response complete, so the state keeps its own fields.
        ResponseHeaders headers{.status = state->responseStatus,
                                .hasLocation = state->responseHasLocation,
                                .complete = state->responseComplete};
        headers.takeLine(line);
        state->responseStatus = headers.status;
        state->responseHasLocation = headers.hasLocation;
        state->responseComplete = headers.complete;
        return size * count;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* state = static_cast<State*>(self);
        const std::size_t length = size * count;
        state->lastActivity = Clock::now();
        ++state->deliveries;
        state->responseComplete = true;
        if (state->buffered() >= kBufferLimit) {
            state->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        if (state->readPosition > 0 && state->readPosition == state->body.size()) {
            state->body.clear();
            state->readPosition = 0;
        }
        state->body.insert(state->body.end(), data, data + length);
        return length;
    }

    // Runs the transfer for a while: what can be done without waiting and, when that brought
    // nothing, a wait of at most one poll slice for the server. Notes the end and a stall.
    void pump() {
        // The program's windows stay drawn while it waits here (the player may even answer a
        // question there: what the server sends meanwhile waits in the connection).
        platform::whileWaiting();
        if (abandoned && abandoned()) {
            cancelled = true;
            return;
        }
        const auto deliveriesBefore = deliveries;
        int running = 0;
        curl.multiPerform(multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                finished = true;
                result = message->data.result;
            }
        }
        if (finished || deliveries != deliveriesBefore)
            return; // something arrived: the caller looks at it before anything waits
        if (Clock::now() - lastActivity > std::chrono::milliseconds(options.receiveTimeoutMs)) {
            stalled = true;
            return;
        }
        curl.multiPoll(multi.get(), nullptr, 0, kPollSliceMs, nullptr);
    }

    void resume() {
        if (paused) {
            paused = false;
            lastActivity = Clock::now();
            curl.easyPause(easy.get(), CURLPAUSE_CONT);
        }
    }

    bool ended() const { return finished || stalled || cancelled; }

    std::optional<DWORD> failure() const {
        if (cancelled)
            return ERROR_INTERNET_OPERATION_CANCELLED;
        if (stalled)
            return ERROR_INTERNET_TIMEOUT;
        // A transfer that began on https was sent to another scheme (curl refuses to follow).
        if (finished && result == CURLE_UNSUPPORTED_PROTOCOL && startedSecure &&
            responseHasLocation)
            return ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
        if (finished && result != CURLE_OK) {
            // The proxy itself could not be reached or refused the way through.
            if (throughProxy && (result == CURLE_COULDNT_CONNECT ||
                                 result == CURLE_COULDNT_RESOLVE_PROXY || result == CURLE_PROXY))
                return ERROR_INTERNET_PROXY_SERVER_UNREACHABLE;
            return errorOf(result);
        }
        return std::nullopt;
    }
};

HttpTransfer::HttpTransfer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

HttpTransfer::~HttpTransfer() {
    if (m_state->multi && m_state->easy)
        m_state->curl.multiRemoveHandle(m_state->multi.get(), m_state->easy.get());
}

Expected<std::unique_ptr<HttpTransfer>, DWORD> HttpTransfer::start(const Request& request) {
    const CurlLibrary* const curl = curlLibrary();
    if (!curl)
        return unexpected<DWORD>(ERROR_INTERNET_INTERNAL_ERROR);
    auto state = std::make_unique<State>(*curl);
    state->options = request.options;
    state->abandoned = request.abandoned;
    state->multi.reset(curl->multiInit());
    state->easy.reset(curl->easyInit());
    if (!state->multi || !state->easy)
        return unexpected<DWORD>(ERROR_INTERNET_INTERNAL_ERROR);
    CURL* easy = state->easy.get();
    curl->easySetopt(easy, CURLOPT_URL, request.url.c_str());
    // The way out the web engine takes too: the system's proxy settings, not only the variables
    // libcurl reads by itself (an empty proxy is a direct connection).
    const std::optional<std::string> proxy = systemProxyFor(request.url);
    if (!proxy)
        return unexpected<DWORD>(ERROR_INTERNET_PROXY_SERVER_UNREACHABLE);
    state->throughProxy = !proxy->empty();
    curl->easySetopt(easy, CURLOPT_PROXY, proxy->c_str());
    curl->easySetopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // What https gave (the server is who it says, the file is what it sent) is not given up on
    // the way: a transfer that starts on https follows redirects to https only.
    state->startedSecure = startsSecure(request.url);
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     state->startedSecure ? "https" : "http,https");
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.options.connectTimeoutMs));
    curl->easySetopt(easy, CURLOPT_BUFFERSIZE, kReceiveChunk);
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, &State::onHeader);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, state.get());
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &State::onBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, state.get());
    if (curl->multiAddHandle(state->multi.get(), easy) != CURLM_OK)
        return unexpected<DWORD>(ERROR_INTERNET_INTERNAL_ERROR);
    state->lastActivity = Clock::now();
    return std::unique_ptr<HttpTransfer>(new HttpTransfer(std::move(state)));
}

Expected<long, DWORD> HttpTransfer::waitForResponse() {
    State& s = *m_state;
    while (!s.responseComplete && !s.ended())
        s.pump();
    if (auto error = s.failure(); error && (!s.responseComplete || s.cancelled))
        return unexpected(*error);
    long status = 0;
    s.curl.easyGetinfo(s.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status == 0)
        return unexpected<DWORD>(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    // The proxy asks for credentials it was not given, or refuses the ones it was.
    if (status == 407 && s.throughProxy)
        return unexpected<DWORD>(ERROR_INTERNET_PROXY_REFUSED);
    return status;
}

std::optional<std::uint64_t> HttpTransfer::contentLength() const {
    curl_off_t length = -1;
    if (!m_state->responseComplete ||
        m_state->curl.easyGetinfo(m_state->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                                  &length) != CURLE_OK ||
        length < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

std::size_t HttpTransfer::available() const {
    return m_state->buffered();
}

Expected<std::size_t, DWORD> HttpTransfer::read(char* buffer, std::size_t size) {
    State& s = *m_state;
    if (size == 0)
        return std::size_t{0};
    if (s.cancelled)
        return unexpected<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED);
    while (s.buffered() == 0) {
        if (auto error = s.failure())
            return unexpected(*error);
        if (s.finished)
            return std::size_t{0};
        s.resume();
        s.pump();
    }
    const std::size_t count = std::min(size, s.buffered());
    std::memcpy(buffer, s.body.data() + s.readPosition, count);
    s.readPosition += count;
    if (s.readPosition == s.body.size()) {
        s.body.clear();
        s.readPosition = 0;
    }
    return count;
}

} // namespace platform::inet
