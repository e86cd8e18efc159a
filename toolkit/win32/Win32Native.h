#pragma once

// The Win32 side of a control: its window and the state Win32 does not keep
// for us. Only the files of this folder see it.
#include "toolkit/Control.h"
#include "toolkit/Font.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace toolkit {

struct TControl::Native {
    using MessageHook = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;

    HWND hwnd = nullptr;
    WNDPROC classProcedure = nullptr; // the window's own, which ours hands messages on to
    TControl* control = nullptr;      // cleared while the window is torn down
    Native* parent = nullptr;         // the toolkit parent, whose font and colour it inherits

    // Place and size at 96 pixels per inch, relative to the parent's client
    // area; the window itself is scaled to its monitor.
    RECT bounds{};
    std::optional<TFont> font;          // the parent's when empty
    std::optional<COLORREF> background; // the parent's when empty
    bool panel = false;                 // one of ours: its background and drawing are ours
    // Moved to its bounds and raised above the controls made before it. Until
    // its form is first shown a control waits unplaced (0 by 0 pixels, so
    // nothing to draw), and is then placed in one step: every move or
    // repaint before that costs calls to Wine's server for nothing.
    // For a form: shown once, so that its new controls are placed at once.
    bool placed = false;
    bool hasChildren = false;
    bool focusable = false;
    bool tabStop = false;

    // What the window's own procedure would do otherwise: the kind of control
    // decides. `message` sees the window's messages first; `command` and
    // `notify` get the notifications the window sends its parent.
    MessageHook message;
    std::function<void(WORD code)> command;
    std::function<std::optional<LRESULT>(NMHDR&)> notify;
    // Drawn by us (panels only): the client area, after the background.
    std::function<void(HDC, const RECT&)> paint;

    // State of one kind of control that Win32 does not keep (an edit field's
    // last reported text …), owned with the window's other state.
    struct KindState {
        virtual ~KindState() = default;
    };
    std::unique_ptr<KindState> kindState;

    // Hint: a fixed text or a source asked only when someone reads it.
    std::string hint;
    std::function<std::string()> hintSource;
    bool hintStale = false;
    std::wstring tooltipText; // lives while the tooltip shows it

    // What a screen reader is to learn of the control beyond Windows' own
    // proxies, kept here until the first accessibility client asks any of
    // our windows: no reader, no COM.
    struct AccessibilityNotes {
        std::map<LONG, std::string> names; // by part; CHILDID_SELF is the whole control
        std::optional<LONG> role;
        bool hidden = false;
        bool describedByHint = false;
    };
    AccessibilityNotes accessibility;

    // Edit fields bound to a spinner: the Up and Down keys step it.
    std::function<void(bool up)> stepSpinner;
    // Forms only.
    std::function<bool(const MSG&)> previewKey; // true: the key is swallowed
    std::vector<Native*> tabOrder;
    HWND tooltip = nullptr;    // made when the mouse first comes, if hints wait for it
    bool hintsWaiting = false; // controls offered a hint before there was a tooltip
    HWND lastFocus = nullptr;
    bool quitOnClose = false;
    // Page controls only: their pages, in order.
    std::vector<Native*> pages;
};

namespace detail {

// The window procedure's hooks and the window's place and font, set up for a
// window just created.
void AttachNative(TControl::Native& native);
// The control whose window this is, or nullptr.
TControl::Native* NativeOf(HWND window);
// Hands a message to the window's own procedure, past ours.
LRESULT CallClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A child window of `parent` of a Win32 class, with its native side.
std::unique_ptr<TControl::Native> NewChildNative(const wchar_t* windowClass, DWORD style,
                                                 DWORD exStyle, TControl::Native& parent);
// The class of the panels we draw ourselves (pages, shapes, pictures).
constexpr const wchar_t* PanelClass = L"TarvelWiegandPanel";
// The class of the forms' windows; the test driver looks for it.
constexpr const wchar_t* FormClass = L"TarvelWiegandForm";
// Registers both classes and the common controls, once.
void RegisterWindowClasses();

} // namespace detail
} // namespace toolkit
