#include "Accessibility.h"

#include "Hints.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <initguid.h> // the GUIDs of oleacc.h are defined here
#include <memory>
#include <oleacc.h>

namespace toolkit::detail {

namespace {

IAccPropServices* Service() {
    // Created once, on the user-interface thread, after the application has
    // started COM; kept until the program ends.
    static IAccPropServices* const service = [] {
        void* created = nullptr;
        const HRESULT result = CoCreateInstance(
            CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &created);
        return SUCCEEDED(result) ? static_cast<IAccPropServices*>(created) : nullptr;
    }();
    return service;
}

void SetNumber(HWND window, const MSAAPROPID& property, LONG number) {
    if (IAccPropServices* service = Service()) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = number;
        service->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             value);
    }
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
        VariantInit(value);
        *hasProperty = FALSE;
        TControl::Native* native = NativeOf(window_);
        const std::wstring text = native != nullptr ? Widen(CurrentHint(*native)) : L"";
        if (!text.empty()) {
            value->vt = VT_BSTR;
            value->bstrVal = SysAllocString(text.c_str());
            *hasProperty = value->bstrVal != nullptr ? TRUE : FALSE;
        }
        return S_OK;
    }

private:
    HWND window_;
    LONG references_ = 1;
};

} // namespace

void SetAccessibleName(HWND window, const std::string& name) {
    SetAccessiblePartName(window, CHILDID_SELF, name);
}

void SetAccessiblePartName(HWND window, LONG part, const std::string& name) {
    if (IAccPropServices* service = Service()) {
        service->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(part),
                                PROPID_ACC_NAME, Widen(name).c_str());
    }
}

void ServeAccessibleDescription(HWND window) {
    IAccPropServices* service = Service();
    if (service == nullptr) {
        return;
    }
    auto server = std::make_unique<DescriptionServer>(window);
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    service->SetHwndPropServer(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1,
                               server.get(), ANNO_THIS);
    // The service holds its own reference from here on.
    server.release()->Release();
}

void StopServingAccessibleDescription(HWND window) {
    if (IAccPropServices* service = Service()) {
        MSAAPROPID property = PROPID_ACC_DESCRIPTION;
        service->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                1);
    }
}

void AccessibleDescriptionChanged(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void HideFromAccessibility(HWND window) {
    SetNumber(window, PROPID_ACC_STATE, STATE_SYSTEM_INVISIBLE);
}

void SetAccessibleRole(HWND window, LONG role) {
    SetNumber(window, PROPID_ACC_ROLE, role);
}

void ForgetAccessibility(HWND window) {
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
