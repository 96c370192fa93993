#pragma once

// An object with a message map: windows and the application object. A message or command goes to
// the first entry listing it, most derived class first. A command target may also be an
// automation object: its IDispatch offers the methods of its dispatch map, it answers for the
// interfaces of its interface map, and it takes the events of its controls that its event sink
// map lists (see Automation.h).

#include "platform/afx/Automation.h"
#include "platform/afx/CObject.h"
#include "platform/afx/MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget();

    // Runs the handler the map lists for the command (identifier and notification code); FALSE
    // when no class of the chain lists it.
    virtual BOOL OnCmdMsg(UINT id, int code);

    // Switches the object's IDispatch on (its dispatch map's methods).
    void EnableAutomation();
    // The object's IDispatch, null until automation is switched on; with addRef FALSE the
    // reference is not counted.
    IDispatch* GetIDispatch(BOOL addRef);

    // The object's reference count, shared by all its interfaces. When it falls to 0,
    // OnFinalRelease runs.
    ULONG InternalAddRef();
    ULONG InternalRelease();
    // The interface the object answers for (IUnknown and IDispatch once automation is on, then
    // its interface map's), its count raised; E_NOINTERFACE otherwise.
    HRESULT InternalQueryInterface(REFIID iid, void** object);
    ULONG ExternalAddRef() { return InternalAddRef(); }
    ULONG ExternalRelease() { return InternalRelease(); }
    HRESULT ExternalQueryInterface(REFIID iid, void** object) {
        return InternalQueryInterface(iid, object);
    }

    // The event of a control (by its identifier) goes to the event sink map's handler; FALSE when
    // no class of the chain lists it.
    virtual BOOL OnEvent(UINT controlId, DISPID event, DISPPARAMS* params);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
    virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;

    // The last reference went. The object's owner decides its life (windows are members and
    // locals of their owners), so nothing is deleted here; a class that lives by its count
    // deletes itself in its override.
    virtual void OnFinalRelease() {}

    // The entry that takes the message, or null. A command entry matches only its identifier and
    // code; the identifier and code are not looked at for any other entry.
    const AFX_MSGMAP_ENTRY* findMessageEntry(UINT message, UINT id, UINT code) const;

    ULONG m_dwRef = 1;

    // The object's automation IDispatch (once EnableAutomation switched it on).
    BEGIN_INTERFACE_PART(Dispatch, IDispatch)
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;
    END_INTERFACE_PART(Dispatch)

private:
    bool m_automation = false;
};
