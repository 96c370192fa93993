// A download address (the fuzz text read as UTF-8, as UTF-16) split into service, server, object
// and port. An address that is accepted gives the parts a connection can use.

#include "fuzz/Check.h"
#include "platform/afx/InetConstants.h"
#include "platform/base/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string url =
        platform::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    DWORD service = 12345;
    CString server(u"stale"), object(u"stale");
    INTERNET_PORT port = 1;
    if (!AfxParseURL(url.c_str(), service, server, object, port)) {
        check(server.IsEmpty() && object.IsEmpty() && port == INTERNET_INVALID_PORT_NUMBER);
        return 0;
    }
    check(service == AFX_INET_SERVICE_HTTP || service == AFX_INET_SERVICE_HTTPS);
    const std::u16string_view host = server.str();
    const std::u16string_view path = object.str();
    check(!host.empty());
    check(host.find_first_of(u"/?#@") == std::u16string_view::npos);
    check(path.starts_with(u'/'));
    check(path.find(u'#') == std::u16string_view::npos);
    check(port != 0);
    // Both parts come from the address.
    const std::u16string_view text(url.c_str());
    check(text.find(host) != std::u16string_view::npos);
    check(text.find(path.substr(1)) != std::u16string_view::npos);
    return 0;
}
