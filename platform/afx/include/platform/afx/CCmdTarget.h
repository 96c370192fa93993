#pragma once

// An object with a message map: windows and the application object. A message or command goes to
// the first entry listing it, most derived class first.

#include "platform/afx/CObject.h"
#include "platform/afx/MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Runs the handler the map lists for the command (identifier and notification code); FALSE
    // when no class of the chain lists it.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The entry that takes the message, or null. A command entry matches only its identifier and
    // code; the identifier and code are not looked at for any other entry.
    const AFX_MSGMAP_ENTRY* findMessageEntry(UINT message, UINT id, UINT code) const;
};
