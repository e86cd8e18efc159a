#include "Accessibility.h"

#include "ComFunctions.h"
#include "Hints.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <initguid.h> // the GUIDs of oleacc.h are defined here
#include <memory>
#include <oleacc.h>

namespace toolkit::detail {

namespace {

// COM and the service start only when an accessibility client may be there:
// most starts have none, and COM costs the window's start dearly.
struct Session {
    bool started = false;
    bool comStarted = false;
    IAccPropServices* service = nullptr; // nullptr until started, or where it is missing
};

Session& TheSession() {
    static Session session; // the user-interface thread's, for the program's life
    return session;
}

IAccPropServices* Service() {
    return TheSession().service;
}

// Where the annotations of one of our windows wait while no client has asked:
// nullptr once the service has started, or for a window that is not ours.
TControl::Native::AccessibilityNotes* PendingNotes(HWND window) {
    if (TheSession().started) {
        return nullptr;
    }
    TControl::Native* native = NativeOf(window);
    return native != nullptr ? &native->accessibility : nullptr;
}

void SendNumber(IAccPropServices& service, HWND window, const MSAAPROPID& property, LONG number) {
    VARIANT value;
    ClearVariant(value);
    value.vt = VT_I4;
    value.lVal = number;
    service.SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, value);
}

void SendName(IAccPropServices& service, HWND window, LONG part, const std::string& name) {
    service.SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(part),
                           PROPID_ACC_NAME, Widen(name).c_str());
}

// Answers a reader's question for a control's description with its hint,
// built at that moment. It knows the control by its window only: a reader may
// hold on to it after the control has gone, and then it answers nothing.
class DescriptionServer final : public IAccPropServer {
public:
    explicit DescriptionServer(HWND window) : window_(window) {}
    virtual ~DescriptionServer() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IAccPropServer) {
            *object = static_cast<IAccPropServer*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this; // COM's own ownership: the last reference ends it
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT* value,
                                           WINBOOL* hasProperty) override {
        ClearVariant(*value);
        *hasProperty = FALSE;
        TControl::Native* native = NativeOf(window_);
        const std::wstring text = native != nullptr ? Widen(CurrentHint(*native)) : L"";
        if (!text.empty()) {
            value->vt = VT_BSTR;
            value->bstrVal = AllocateComString(text.c_str());
            *hasProperty = value->bstrVal != nullptr ? TRUE : FALSE;
        }
        return S_OK;
    }

private:
    HWND window_;
    LONG references_ = 1;
};

void SendDescription(IAccPropServices& service, HWND window) {
    auto server = std::make_unique<DescriptionServer>(window);
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    service.SetHwndPropServer(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1,
                              server.get(), ANNO_THIS);
    // The service holds its own reference from here on.
    server.release()->Release();
}

void SendNotes(IAccPropServices& service, HWND window,
               const TControl::Native::AccessibilityNotes& notes) {
    for (const auto& [part, name] : notes.names) {
        SendName(service, window, part, name);
    }
    if (notes.role) {
        SendNumber(service, window, PROPID_ACC_ROLE, *notes.role);
    }
    if (notes.hidden) {
        SendNumber(service, window, PROPID_ACC_STATE, STATE_SYSTEM_INVISIBLE);
    }
    if (notes.describedByHint) {
        SendDescription(service, window);
    }
}

BOOL CALLBACK SendPendingNotes(HWND window, LPARAM) {
    TControl::Native* native = NativeOf(window);
    if (native == nullptr) {
        return TRUE;
    }
    if (IAccPropServices* service = Service()) {
        SendNotes(*service, window, native->accessibility);
    }
    native->accessibility = {};
    return TRUE;
}

BOOL CALLBACK SendPendingNotesOfWindowTree(HWND window, LPARAM) {
    SendPendingNotes(window, 0);
    EnumChildWindows(window, SendPendingNotes, 0);
    return TRUE;
}

} // namespace

void StartAccessibility() {
    Session& session = TheSession();
    if (session.started) {
        return;
    }
    session.comStarted = SUCCEEDED(StartCom());
    void* created = nullptr;
    if (SUCCEEDED(CreateComInstance(CLSID_AccPropServices, IID_IAccPropServices, &created))) {
        session.service = static_cast<IAccPropServices*>(created);
    }
    session.started = true;
    // Our windows all belong to this thread: the forms and what they hold.
    EnumThreadWindows(GetCurrentThreadId(), SendPendingNotesOfWindowTree, 0);
}

void StartAccessibilityIfAReaderRuns() {
    BOOL readerRuns = FALSE;
    if (SystemParametersInfoW(SPI_GETSCREENREADER, 0, &readerRuns, 0) && readerRuns) {
        StartAccessibility();
    }
}

void EndAccessibility() {
    Session& session = TheSession();
    if (session.service != nullptr) {
        session.service->Release();
        session.service = nullptr;
    }
    if (session.comStarted) {
        EndCom();
        session.comStarted = false;
    }
}

bool AccessibilityStarted() {
    return TheSession().started;
}

void SetAccessibleName(HWND window, const std::string& name) {
    SetAccessiblePartName(window, CHILDID_SELF, name);
}

void SetAccessiblePartName(HWND window, LONG part, const std::string& name) {
    if (auto* notes = PendingNotes(window)) {
        notes->names[part] = name;
    } else if (IAccPropServices* service = Service()) {
        SendName(*service, window, part, name);
    }
}

void ServeAccessibleDescription(HWND window) {
    if (auto* notes = PendingNotes(window)) {
        notes->describedByHint = true;
    } else if (IAccPropServices* service = Service()) {
        SendDescription(*service, window);
    }
}

void StopServingAccessibleDescription(HWND window) {
    if (auto* notes = PendingNotes(window)) {
        notes->describedByHint = false;
    } else if (IAccPropServices* service = Service()) {
        MSAAPROPID property = PROPID_ACC_DESCRIPTION;
        service->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                1);
    }
}

void AccessibleDescriptionChanged(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void HideFromAccessibility(HWND window) {
    if (auto* notes = PendingNotes(window)) {
        notes->hidden = true;
    } else if (IAccPropServices* service = Service()) {
        SendNumber(*service, window, PROPID_ACC_STATE, STATE_SYSTEM_INVISIBLE);
    }
}

void SetAccessibleRole(HWND window, LONG role) {
    if (auto* notes = PendingNotes(window)) {
        notes->role = role;
    } else if (IAccPropServices* service = Service()) {
        SendNumber(*service, window, PROPID_ACC_ROLE, role);
    }
}

void ForgetAccessibility(HWND window) {
    // Annotations still waiting go with the control's state.
    IAccPropServices* service = Service();
    if (service == nullptr) {
        return;
    }
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_STATE,
                               PROPID_ACC_ROLE};
    service->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                            static_cast<int>(std::size(properties)));
}

} // namespace toolkit::detail
