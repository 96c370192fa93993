// The HTTP transfer behind the internet classes, against servers on 127.0.0.1: statuses, bodies,
// the time-outs and an abandoned wait; the session options and the errors' texts.

#include "platform/inet/HttpTransfer.h"
#include "platform/inet/InternetErrors.h"
#include "platform/inet/InternetOptions.h"
#include "platform/kernel/LastError.h"

#include "tests/support/RawServer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>

using platform::inet::HttpTransfer;
using testing_support::RawServer;

namespace {

// The request goes to path /file on the loopback port with a receive time-out of 5000 ms by
// default; the silent-server case lowers it to 300 so the time-out comes quickly.
HttpTransfer::Request requestTo(int port, DWORD receiveTimeoutMs = 5000) {
    HttpTransfer::Request request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/file";
    request.userAgent = "transfer-test";
    request.options.receiveTimeoutMs = receiveTimeoutMs;
    return request;
}

// Reads until a read returns 0 (the end) or fails. On failure the error goes to `error` and what
// arrived so far is returned; on success `error` is left untouched, so callers set it to 0 first.
std::string readAll(HttpTransfer& transfer, DWORD& error) {
    std::string body;
    // A 26-byte body takes reads of 7, 7, 7 and 5 bytes, then a zero read.
    char buffer[7]; // small pieces: the body arrives over several reads
    while (true) {
        const auto got = transfer.read(buffer, sizeof buffer);
        if (!got) {
            error = got.error();
            return body;
        }
        if (got.value() == 0)
            return body;
        body.append(buffer, got.value());
    }
}

} // namespace

TEST(Transfer, StatusLengthAndBodyArriveAsTheServerSentThem) {
    struct Case {
        const char* name;
        std::string answer;
        long status;
        // A chunked answer announces no length, so contentLength is expected to be nullopt.
        std::optional<std::uint64_t> length;
        std::string body;
    };
    const Case cases[] = {
        {"a body of announced length",
         "HTTP/1.1 200 OK\r\nContent-Length: 26\r\n\r\nabcdefghijklmnopqrstuvwxyz", 200, 26,
         "abcdefghijklmnopqrstuvwxyz"},
        {"a chunked body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n "
         "world\r\n0\r\n\r\n",
         200, std::nullopt, "hello world"},
        {"not found: a status, not an error",
         "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 404, 4, "gone"},
    };
    // Each case has its own server, which reads the request head and then sends the case's answer
    // as raw bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server([&](int s, const std::atomic<bool>&) {
            RawServer::readRequestHead(s);
            RawServer::sendAll(s, c.answer);
        });
        auto transfer = HttpTransfer::start(requestTo(server.port()));
        ASSERT_TRUE(transfer);
        // waitForResponse gives either a status or an error code; a 404 arrives as the status
        // value.
        const auto status = transfer.value()->waitForResponse();
        ASSERT_TRUE(status);
        EXPECT_EQ(status.value(), c.status);
        EXPECT_EQ(transfer.value()->contentLength(), c.length);
        DWORD error = 0;
        EXPECT_EQ(readAll(*transfer.value(), error), c.body);
        // An error still 0 means the body ended with a zero read, not a failure.
        EXPECT_EQ(error, 0u);
    }
}

TEST(Transfer, SilenceAndAnAbandonedWaitEndTheTransfer) {
    // The server reads the request and then stays silent for up to 10000 ms or until it is
    // stopped, longer than either wait below.
    RawServer silent([](int s, const std::atomic<bool>& stopping) {
        RawServer::readRequestHead(s);
        RawServer::waitForStop(stopping, 10000);
    });
    {
        SCOPED_TRACE("the server says nothing for longer than the receive time-out");
        // With a 300 ms receive time-out the wait ends in ERROR_INTERNET_TIMEOUT long before the
        // server's 10 s.
        auto transfer = HttpTransfer::start(requestTo(silent.port(), 300));
        ASSERT_TRUE(transfer);
        const auto status = transfer.value()->waitForResponse();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), ERROR_INTERNET_TIMEOUT);
    }
    {
        SCOPED_TRACE("the caller abandons the wait");
        HttpTransfer::Request request = requestTo(silent.port());
        int asked = 0;
        // The callback returns true on its third call. The wait polls it while waiting and stops
        // at the first true; asked == 3 shows it is not called again afterwards.
        request.abandoned = [&asked] { return ++asked >= 3; };
        auto transfer = HttpTransfer::start(request);
        ASSERT_TRUE(transfer);
        const auto status = transfer.value()->waitForResponse();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), ERROR_INTERNET_OPERATION_CANCELLED);
        EXPECT_EQ(asked, 3);
        char buffer[4];
        // Once cancelled, a read fails with the same error rather than waiting again.
        const auto read = transfer.value()->read(buffer, sizeof buffer);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), ERROR_INTERNET_OPERATION_CANCELLED) << "and stays ended";
    }
}

TEST(SessionOptions, TheDefaultsAreSetForLaterSessionsAndBadCallsRefused) {
    // The defaults are process-wide, so they are saved here and restored at the end for later
    // tests.
    const platform::inet::SessionOptions before = platform::inet::defaultSessionOptions();
    DWORD value = 1234;
    // A null handle sets the defaults; 1234 is read back both from the field and through
    // sessionOption.
    EXPECT_TRUE(InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECT_TIMEOUT, &value, sizeof value));
    EXPECT_EQ(platform::inet::defaultSessionOptions().connectTimeoutMs, 1234u);
    EXPECT_EQ(platform::inet::sessionOption(platform::inet::defaultSessionOptions(),
                                            INTERNET_OPTION_CONNECT_TIMEOUT),
              1234u);
    struct Case {
        const char* name;
        HINTERNET handle;
        DWORD option;
        DWORD size;
    };
    // The address of a local int serves as a non-null handle; setting an option through any
    // session handle is refused.
    int session = 0;
    const Case refused[] = {
        {"a session's handle", &session, INTERNET_OPTION_RECEIVE_TIMEOUT, sizeof(DWORD)},
        {"an option it does not hold", nullptr, 99, sizeof(DWORD)},
        {"a value of another size", nullptr, INTERNET_OPTION_RECEIVE_TIMEOUT, 2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Clearing the last error first shows that ERROR_INVALID_PARAMETER was set by this call.
        SetLastError(0);
        EXPECT_FALSE(InternetSetOptionW(c.handle, c.option, &value, c.size));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The refused calls left the receive time-out unchanged.
    EXPECT_EQ(platform::inet::defaultSessionOptions().receiveTimeoutMs, before.receiveTimeoutMs);
    platform::inet::defaultSessionOptions() = before;
}

TEST(InternetErrors, EachErrorHasATextOfItsOwnAndTheRestAGeneralOne) {
    const DWORD errors[] = {ERROR_INTERNET_TIMEOUT,
                            ERROR_INTERNET_INVALID_URL,
                            ERROR_INTERNET_NAME_NOT_RESOLVED,
                            ERROR_INTERNET_OPERATION_CANCELLED,
                            ERROR_INTERNET_INCORRECT_HANDLE_STATE,
                            ERROR_INTERNET_CANNOT_CONNECT,
                            ERROR_INTERNET_CONNECTION_ABORTED,
                            ERROR_INTERNET_CONNECTION_RESET,
                            ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR,
                            ERROR_INTERNET_SEC_CERT_ERRORS,
                            ERROR_HTTP_INVALID_SERVER_RESPONSE,
                            ERROR_HTTP_REDIRECT_FAILED,
                            ERROR_INTERNET_SECURITY_CHANNEL_ERROR,
                            ERROR_INTERNET_PROXY_SERVER_UNREACHABLE,
                            ERROR_INTERNET_PROXY_REFUSED};
    // ERROR_INTERNET_INTERNAL_ERROR stands for every code without a text of its own.
    const std::u16string general = platform::inet::errorText(ERROR_INTERNET_INTERNAL_ERROR);
    EXPECT_EQ(general, u"The download failed. Please try again.");
    std::set<std::u16string> texts;
    for (const DWORD error : errors) {
        const std::u16string text = platform::inet::errorText(error);
        EXPECT_NE(text, general) << error;
        texts.insert(text);
    }
    // The set holds 15 texts only if no two listed errors share one.
    EXPECT_EQ(texts.size(), std::size(errors)) << "two errors share a text";
    // Two codes for one fault (an address that is not valid, a scheme it does not know) do.
    EXPECT_EQ(platform::inet::errorText(ERROR_INTERNET_UNRECOGNIZED_SCHEME),
              platform::inet::errorText(ERROR_INTERNET_INVALID_URL));
}
