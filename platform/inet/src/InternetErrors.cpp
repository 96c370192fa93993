/*
 * Turns the internet error codes HttpTransfer reports into messages for the player, each passed
 * through translate. Codes with the same cause share a message. Any code without its own case,
 * ERROR_INTERNET_INTERNAL_ERROR among them, gets the general download failure text.
 */
#include "platform/inet/InternetErrors.h"

#include "platform/kernel/Translation.h"

namespace platform::inet {

// In the words of a player who wants to know what went wrong and what to do about it.
std::u16string errorText(DWORD error) {
    switch (error) {
    case ERROR_INTERNET_TIMEOUT:
        return translate("The server did not answer in time. Check your internet connection and "
                         "try again.");
    case ERROR_INTERNET_INVALID_URL:
    // An address that does not parse and an unknown scheme both mean a bad download address, which
    // the player cannot correct.
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        return translate("The download address is not valid. Please contact customer support.");
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
        return translate("The server could not be found. Check your internet connection and try "
                         "again.");
    // HttpTransfer gives this code once the request's abandoned callback returned true.
    case ERROR_INTERNET_OPERATION_CANCELLED:
        return translate("The download was cancelled.");
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE:
        return translate("The download could not be started. Please try again.");
    case ERROR_INTERNET_CANNOT_CONNECT:
        return translate("The server cannot be reached. Check your internet connection and try "
                         "again.");
    case ERROR_INTERNET_CONNECTION_ABORTED:
        return translate("The server closed the connection before the download was complete. "
                         "Please try again.");
    case ERROR_INTERNET_CONNECTION_RESET:
        return translate("The connection to the server was lost during the download. Please try "
                         "again.");
    case ERROR_INTERNET_SEC_CERT_ERRORS:
        return translate("The server's identity could not be verified, so nothing was "
                         "downloaded.");
    // Given when a transfer that began on https was redirected to another scheme, which
    // HttpTransfer refuses to follow.
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
        return translate("The server sent the download from a secure address to an insecure "
                         "one, so nothing was downloaded. Please contact customer support.");
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
        return translate("The server sent an answer that could not be understood. Please try "
                         "again later.");
    case ERROR_HTTP_REDIRECT_FAILED:
        return translate("The server sent the download elsewhere too many times. Please try "
                         "again later.");
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
        return translate("A secure connection to the server could not be made. Please try again "
                         "later.");
    // Also given when no system proxy setting could be found for the address, before any
    // connection is tried.
    case ERROR_INTERNET_PROXY_SERVER_UNREACHABLE:
        return translate("The proxy server cannot be reached. Check the proxy settings of your "
                         "desktop and try again.");
    // Only for a 407 answer received through a proxy; the code is this program's own, not a system
    // one.
    case ERROR_INTERNET_PROXY_REFUSED:
        return translate("The proxy server refused the download. Check the proxy settings of "
                         "your desktop and try again.");
    default:
        return translate("The download failed. Please try again.");
    }
}

} // namespace platform::inet
