// Starts the installer given on the command line with its wizard, and as a
// user would: clicks Cancel and reads the confirmation box, answers No;
// goes on to the folder page, clicks Browse and reads the folder browser,
// closes it; then cancels for good (Yes). Prints what each box shows, one
// line each ("confirmation: Oui | Non"), for the caller to compare; exit
// status 1 when a box or a button did not come.
//   installer_boxes.exe SETUP.EXE
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr int kNext = 1, kCancel = 2, kBrowse = 1001;
constexpr DWORD kPatience = 20000;

struct Search {
    DWORD process;
    HWND except;
    HWND found;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

BOOL CALLBACK MatchDialog(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && window != search.except && IsWindowVisible(window) &&
        ClassOf(window) == L"#32770") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A shown dialog box of the process other than `except`, waited for.
HWND WaitForDialog(DWORD process, HWND except) {
    for (DWORD waited = 0; waited < kPatience; waited += 50) {
        Search search{process, except, nullptr};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            Sleep(200); // its texts are set as it comes up
            return search.found;
        }
        Sleep(50);
    }
    return nullptr;
}

BOOL CALLBACK Collect(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

// The texts of a box's buttons that show, without their mnemonics.
std::wstring ButtonsOf(HWND box) {
    std::wstring line;
    for (HWND child : Descendants(box)) {
        if (GetParent(child) != box || ClassOf(child) != L"Button" || !IsWindowVisible(child)) {
            continue;
        }
        std::wstring text = TextOf(child);
        std::erase(text, L'&');
        if (!text.empty()) {
            line += (line.empty() ? L"" : L" | ") + text;
        }
    }
    return line;
}

HWND ButtonOf(HWND window, int id) {
    for (HWND child : Descendants(window)) {
        if (GetDlgCtrlID(child) == id && ClassOf(child) == L"Button" && IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

void Print(const char* what, const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    std::printf("%s: %s\n", what, utf8.c_str());
    std::fflush(stdout);
}

bool Click(HWND window, int id) {
    HWND button = ButtonOf(window, id);
    if (button == nullptr) {
        return false;
    }
    PostMessageW(button, BM_CLICK, 0, 0);
    Sleep(300);
    return true;
}

int Fail(const char* what, HANDLE process) {
    std::fprintf(stderr, "installer_boxes: %s\n", what);
    TerminateProcess(process, 1);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: installer_boxes.exe SETUP.EXE\n");
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "installer_boxes: the installer does not start\n");
        return 1;
    }
    const DWORD id = started.dwProcessId;
    HWND wizard = WaitForDialog(id, nullptr);
    if (wizard == nullptr || !Click(wizard, kCancel)) {
        return Fail("no wizard with a Cancel button", started.hProcess);
    }
    HWND confirmation = WaitForDialog(id, wizard);
    if (confirmation == nullptr) {
        return Fail("no confirmation after Cancel", started.hProcess);
    }
    Print("confirmation", ButtonsOf(confirmation));
    if (!Click(confirmation, IDNO)) {
        return Fail("no No button", started.hProcess);
    }
    // Welcome, for whom, components, then the folder.
    for (int page = 0; page < 3; ++page) {
        if (!Click(wizard, kNext)) {
            return Fail("no Next button", started.hProcess);
        }
    }
    if (!Click(wizard, kBrowse)) {
        return Fail("no Browse button on the folder page", started.hProcess);
    }
    HWND browser = WaitForDialog(id, wizard);
    if (browser == nullptr) {
        return Fail("no folder browser", started.hProcess);
    }
    Print("browser caption", TextOf(browser));
    Print("browser", ButtonsOf(browser));
    if (!Click(browser, IDCANCEL)) {
        return Fail("no Cancel in the folder browser", started.hProcess);
    }
    Sleep(300);
    if (!Click(wizard, kCancel)) {
        return Fail("no Cancel button at the end", started.hProcess);
    }
    confirmation = WaitForDialog(id, wizard);
    if (confirmation == nullptr || !Click(confirmation, IDYES)) {
        return Fail("no Yes button to leave", started.hProcess);
    }
    if (WaitForSingleObject(started.hProcess, kPatience) != WAIT_OBJECT_0) {
        return Fail("the installer did not end after Yes", started.hProcess);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
