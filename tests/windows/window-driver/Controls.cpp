#include "Controls.h"

#include "StepFailure.h"
#include "Wide.h"

namespace {

// The window property the toolkit puts on every control: a global atom whose
// name is the control's name.
constexpr wchar_t kNameProperty[] = L"TarvelWiegand.Nom";
// A window busy in a modal loop still answers sent messages; one that hangs
// must not hang the driver.
constexpr UINT kAnswerTime = 5000;

std::string NameOf(HWND control) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, kNameProperty)));
    if (atom == 0)
        return {};
    wchar_t name[256] = {};
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    return Narrow(std::wstring_view(name, length));
}

struct Search {
    std::string_view Name;
    HWND Found;
};

BOOL CALLBACK Visit(HWND control, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    if (NameOf(control) != search.Name)
        return TRUE;
    search.Found = control;
    return FALSE;
}

LRESULT Ask(HWND window, UINT message, WPARAM w, LPARAM l) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, kAnswerTime, &answer))
        throw StepFailure("the window does not answer");
    return static_cast<LRESULT>(answer);
}

} // namespace

HWND FindControl(HWND window, std::string_view name) {
    Search search{name, nullptr};
    EnumChildWindows(window, Visit, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr)
        throw StepFailure("no control named " + std::string(name));
    return search.Found;
}

std::string TextOf(HWND window) {
    const auto length = static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return Narrow(text);
}

bool IsChecked(HWND box) {
    return Ask(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}
