#include "MessageBoxWindow.h"

#include "Controls.h"
#include "StepFailure.h"

#include <algorithm>
#include <vector>

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK Collect(HWND child, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(child);
    return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND box, std::wstring_view name) {
    std::vector<HWND> children;
    EnumChildWindows(box, Collect, reinterpret_cast<LPARAM>(&children));
    std::erase_if(children, [name](HWND child) {
        return _wcsicmp(ClassOf(child).c_str(), std::wstring(name).c_str()) != 0;
    });
    return children;
}

std::string WithoutMnemonic(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

} // namespace

std::string MessageOf(HWND box) {
    std::string message;
    for (HWND label : ChildrenOfClass(box, L"Static")) {
        const std::string text = TextOf(label);
        if (text.empty())
            continue; // the icon
        message += (message.empty() ? "" : "\n") + text;
    }
    return message;
}

HWND ButtonOf(HWND box, const std::string& caption) {
    for (HWND button : ChildrenOfClass(box, L"Button"))
        if (WithoutMnemonic(TextOf(button)) == caption)
            return button;
    throw StepFailure("the box has no button " + caption);
}
