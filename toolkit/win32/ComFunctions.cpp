#include "ComFunctions.h"

#include <cstring>

namespace toolkit::detail {

namespace {

// A function of a system library, found on first use; the library stays
// loaded for the program's life, as an import would.
template <typename Function> Function* Find(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using StartFunction = HRESULT WINAPI(void*, DWORD);
using EndFunction = void WINAPI();
using CreateFunction = HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using AllocateFunction = BSTR WINAPI(const OLECHAR*);

} // namespace

HRESULT StartCom() {
    static StartFunction* start = Find<StartFunction>(L"ole32.dll", "CoInitializeEx");
    return start != nullptr ? start(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL;
}

void EndCom() {
    static EndFunction* end = Find<EndFunction>(L"ole32.dll", "CoUninitialize");
    if (end != nullptr) {
        end();
    }
}

HRESULT CreateComInstance(REFCLSID type, REFIID interfaceId, void** object) {
    static CreateFunction* create = Find<CreateFunction>(L"ole32.dll", "CoCreateInstance");
    *object = nullptr;
    if (create == nullptr) {
        return E_NOTIMPL;
    }
    return create(type, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object);
}

BSTR AllocateComString(const wchar_t* text) {
    static AllocateFunction* allocate = Find<AllocateFunction>(L"oleaut32.dll", "SysAllocString");
    return allocate != nullptr ? allocate(text) : nullptr;
}

void ClearVariant(VARIANT& value) {
    std::memset(&value, 0, sizeof value);
    value.vt = VT_EMPTY;
}

} // namespace toolkit::detail
