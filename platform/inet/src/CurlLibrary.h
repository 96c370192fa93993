#pragma once

// libcurl, opened at the program's first transfer rather than at its start: the library and the
// two dozen it brings with it (TLS, Kerberos, LDAP, compression) would otherwise all be loaded and
// linked before the login window's first frame, for a download most starts never make.

#include <curl/curl.h>

namespace platform::inet {

struct CurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_pause) easyPause;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_cleanup) multiCleanup;
};

// The library, opened and initialised at the first call; nullptr when it cannot be (missing, or
// lacking a function the transfer uses).
const CurlLibrary* curlLibrary();

} // namespace platform::inet
