#include "platform/user/MessageBox.h"

#include "DisabledGroup.h"
#include "platform/user/Backend.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"

#include <optional>

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = text ? text : u"";
    request.caption = caption ? caption : u"Error";
    request.type = type;
    // A box asked for while a quit is pending ends at once, like every loop then.
    request.endedByQuit = platform::user::pendingQuit().has_value();
    // The owner's group takes no input while the box is up, as with a modal dialog; the box runs a
    // loop of the thread until it is answered.
    const platform::user::DisabledGroup disabled(owner, nullptr);
    std::optional<int> answer;
    bool waiting = false;
    auto& backend = platform::user::backend();
    const std::uint64_t box = backend.showMessageBox(request, [&answer, &waiting](int command) {
        answer = command;
        if (waiting)
            PostMessageW(nullptr, WM_NULL, 0, 0); // the loop looks at the answer
    });
    if (answer)
        return *answer;
    waiting = true;
    if (platform::user::runModalLoop([&answer] { return answer.has_value(); }) ==
        platform::user::LoopEnd::Quit) {
        backend.closeMessageBox(box);
        return 0;
    }
    return *answer;
}
