#pragma once

#include "browser/ComRef.h"

#include "platform/ole/Guid.h"
#include "platform/webbrowser/Html.h"

#include <string>
#include <utility>

// One link click subscription of the overlay: the link it was made on (a counted reference, given
// up with the record), the events interface, the connection's cookie and the link's address.
struct LinkSink {
    LinkSink(IHTMLAnchorElement* link, const IID& events, DWORD connection, std::u16string address)
        : element(link), iid(events), cookie(connection), href(std::move(address)) {}

    ComRef<IHTMLAnchorElement> element;
    IID iid;
    DWORD cookie;
    std::u16string href;
};
