// An NSIS plugin that makes the installer's own boxes speak French on a
// system in another language: the buttons of a message box (the
// confirmation when cancelling, "retry" when a program is open) and of the
// folder browser take their text from the system, not from the installer's
// language. While the installer runs, every dialog box its thread opens,
// other than the installer's main window, has its standard buttons renamed
// as it comes up.
//   FrenchButtons::Start   from .onGUIInit; stays until the installer ends
#include <windows.h>

namespace {

// What the installer hands a plugin besides its window (the plugin
// interface of NSIS 3, 64-bit Unicode).
enum PluginMessage { Unload = 0, GuiUnload = 1 };
using PluginCallback = UINT_PTR (*)(PluginMessage);
struct ExtraParameters {
    void* execFlags;
    int (*executeCodeSegment)(int, HWND);
    void (*validateFilename)(wchar_t*);
    int (*registerPluginCallback)(HMODULE, PluginCallback);
};

HHOOK hook = nullptr;
HWND installerWindow = nullptr;
HMODULE thisModule = nullptr;

struct ButtonText {
    int id;
    const wchar_t* text;
};

// The standard identifiers of a message box's buttons, and the folder
// browser's "new folder" button.
constexpr ButtonText kButtons[] = {
    {IDOK, L"OK"},
    {IDCANCEL, L"Annuler"},
    {IDABORT, L"&Abandonner"},
    {IDRETRY, L"&Réessayer"},
    {IDIGNORE, L"&Ignorer"},
    {IDYES, L"&Oui"},
    {IDNO, L"&Non"},
    {IDTRYAGAIN, L"&Recommencer"},
    {IDCONTINUE, L"&Continuer"},
    {0x3746, L"&Nouveau dossier"},
};

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    return lstrcmpiW(className, name) == 0;
}

BOOL CALLBACK RenameButton(HWND child, LPARAM box) {
    if (GetParent(child) != reinterpret_cast<HWND>(box) || !HasClass(child, L"Button")) {
        return TRUE;
    }
    const int id = GetDlgCtrlID(child);
    for (const ButtonText& button : kButtons) {
        if (button.id == id) {
            SetWindowTextW(child, button.text);
        }
    }
    return TRUE;
}

BOOL CALLBACK FindTree(HWND child, LPARAM found) {
    if (HasClass(child, L"SysTreeView32")) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

void Translate(HWND box) {
    EnumChildWindows(box, RenameButton, reinterpret_cast<LPARAM>(box));
    bool folderBrowser = false;
    EnumChildWindows(box, FindTree, reinterpret_cast<LPARAM>(&folderBrowser));
    if (folderBrowser) {
        SetWindowTextW(box, L"Rechercher un dossier");
    }
}

LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (window != installerWindow && HasClass(window, L"#32770")) {
            Translate(window);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

UINT_PTR Stop(PluginMessage message) {
    if (message == Unload && hook != nullptr) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    return 0;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        thisModule = instance;
    }
    return TRUE;
}

extern "C" __declspec(dllexport) void Start(HWND parent, int, wchar_t*, void**,
                                            ExtraParameters* extra) {
    installerWindow = parent;
    if (hook != nullptr) {
        return;
    }
    // Kept loaded until the installer ends; unhooked just before.
    if (extra == nullptr || extra->registerPluginCallback(thisModule, Stop) < 0) {
        return;
    }
    hook = SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
}
