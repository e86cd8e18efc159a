#include "Hints.h"

#include "Accessibility.h"
#include "Appearance.h"
#include "Win32Text.h"
#include "toolkit/Delivery.h"

#include <commctrl.h>
#include <vector>

namespace toolkit::detail {

namespace {

// Wide enough for the longest hint line; longer lines wrap.
constexpr int TooltipWidth = 400;

TControl::Native* FormOf(const TControl::Native& native) {
    return NativeOf(GetAncestor(native.hwnd, GA_ROOT));
}

// Owned by no window: Wine puts a window made topmost below the topmost
// windows it owns, so a tooltip owned by the form would keep the form from
// ever staying on top. The form ends it with itself.
HWND TooltipOf(TControl::Native& form) {
    if (form.tooltip == nullptr) {
        form.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(form.tooltip, TTM_SETMAXTIPWIDTH, 0, Scaled(TooltipWidth, DpiOf(form.hwnd)));
    }
    return form.tooltip;
}

// The tool is the control's window itself; the tooltip asks its parent for
// the text (TTN_GETDISPINFO), and the parent hands the question on to it.
TOOLINFOW ToolOf(const TControl::Native& native) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(native.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(native.hwnd);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

bool HasHint(const TControl::Native& native) {
    return !native.hint.empty() || static_cast<bool>(native.hintSource);
}

void AddTool(HWND tooltip, const TControl::Native& native) {
    TOOLINFOW tool = ToolOf(native);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace

void AnswerTooltip(TControl::Native& native, NMTTDISPINFOW& request) {
    native.tooltipText = Widen(CurrentHint(native));
    request.lpszText = native.tooltipText.data();
}

std::string CurrentHint(TControl::Native& native) {
    if (native.hintSource && native.hintStale) {
        native.hintStale = false;
        Deliver([&native] { native.hint = native.hintSource(); });
    }
    return native.hint;
}

// The tooltip is a window of its own, costly to make under Wine: it is made
// when the mouse first moves over the form, with a tool for every control
// that has a hint by then.
void OfferHint(TControl::Native& native) {
    TControl::Native* form = FormOf(native);
    if (form == nullptr || form == &native) {
        return;
    }
    if (form->tooltip != nullptr) {
        AddTool(form->tooltip, native);
    } else {
        form->hintsWaiting = true;
    }
    ServeAccessibleDescription(native.hwnd);
}

void MouseMovedOver(const TControl::Native& native, const MSG& move) {
    TControl::Native* form = FormOf(native);
    if (form == nullptr || !form->hintsWaiting) {
        return;
    }
    form->hintsWaiting = false;
    std::vector<const TControl::Native*> hinted;
    EnumChildWindows(
        form->hwnd,
        [](HWND child, LPARAM found) -> BOOL {
            const TControl::Native* control = NativeOf(child);
            if (control != nullptr && HasHint(*control)) {
                reinterpret_cast<std::vector<const TControl::Native*>*>(found)->push_back(control);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hinted));
    if (hinted.empty()) {
        return;
    }
    const HWND tooltip = TooltipOf(*form);
    for (const TControl::Native* control : hinted) {
        AddTool(tooltip, *control);
    }
    // The tooltip watches the tools' mouse messages from now on; this one,
    // which came before, starts its wait for the mouse to rest.
    SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void WithdrawHint(TControl::Native& native) {
    TControl::Native* form = FormOf(native);
    if (form != nullptr && form->tooltip != nullptr) {
        TOOLINFOW tool = ToolOf(native);
        SendMessageW(form->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    StopServingAccessibleDescription(native.hwnd);
}

} // namespace toolkit::detail
