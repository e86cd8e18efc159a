#pragma once

#include <string>
#include <windows.h>

// What a screen reader learns of a control beyond what Windows' own proxies
// tell it: through the accessibility property service of oleacc, which
// annotates a window's accessible object without replacing it. Where the
// service is missing, nothing is annotated and the window works as before.
// Until an accessibility client asks one of our windows (WM_GETOBJECT), the
// annotations wait in each control's state and COM is not started.
namespace toolkit::detail {

// Starts COM and the service and sends every waiting annotation; after that,
// annotations go straight to the service. Once only.
void StartAccessibility();
// At the program's start: a screen reader already running is served at once.
void StartAccessibilityIfAReaderRuns();
// At the program's end, after its windows: lets go of the service and COM.
void EndAccessibility();
bool AccessibilityStarted();

void SetAccessibleName(HWND window, const std::string& name);
// The name of one part of a control (an arrow of a spinner), counted from 1.
void SetAccessiblePartName(HWND window, LONG part, const std::string& name);
// The description is the control's hint, built only when a reader asks.
void ServeAccessibleDescription(HWND window);
void StopServingAccessibleDescription(HWND window);
// The hint would now read differently: a reader that shows it asks again.
void AccessibleDescriptionChanged(HWND window);
// Decoration: readers pass over it.
void HideFromAccessibility(HWND window);
void SetAccessibleRole(HWND window, LONG role);
// The window goes: the service lets go of what it was told about it.
void ForgetAccessibility(HWND window);

} // namespace toolkit::detail
