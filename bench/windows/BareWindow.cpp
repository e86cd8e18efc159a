// The yardstick for the window's start-up on Windows: a bare Win32 window
// with the same controls as TarvelWiegand's, of the same window classes, at
// the same places and with the same fonts, made with plain CreateWindowEx and
// nothing else (no toolkit, no decoding, no events). scripts/bench-windows
// starts both and compares the time until each window is shown.
// commctrl.h needs the types of windows.h declared before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <array>
#include <vector>

namespace {

enum class Face { Plain, Bold, RawByte, Dots };

struct Control {
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    int left, top, width, height;
    Face face;
};

constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
constexpr DWORD kBar = SS_BLACKRECT;
constexpr DWORD kDisplay = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX;
constexpr DWORD kSpinner = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr const wchar_t* kDots = L".    .   .    .   .    .";

// The window's layout, as ui/MainLayout.cpp places it at 96 pixels per inch,
// in the same order: what lies before the page control, then what follows it.
const Control kControlsBeforePages[] = {
    {L"STATIC", L"", SS_BITMAP, 0, 0, 202, 29, Face::Plain},
    {L"STATIC", L"Service Technique - Tarvel Master", kLabel, 8, 32, 186, 13, Face::Bold},
    {L"STATIC", L"Données de carte brutes", kLabel, 24, 188, 141, 13, Face::Bold},
    {L"STATIC", L"", kBar, 32, 236, 2, 8, Face::Plain},
    {L"STATIC", L"", kBar, 64, 236, 2, 33, Face::Plain},
    {L"STATIC", L"", kBar, 92, 236, 2, 57, Face::Plain},
    {L"STATIC", L"", kBar, 124, 236, 2, 81, Face::Plain},
    {L"STATIC", L"", kBar, 220, 236, 2, 8, Face::Plain},
    {L"STATIC", L"", kBar, 184, 236, 2, 33, Face::Plain},
    {L"STATIC", L"", kBar, 156, 236, 2, 57, Face::Plain},
};

const Control kControlsAfterPages[] = {
    {L"BUTTON", L"Toujours visible", kCheck, 144, 50, 97, 17, Face::Plain},
    {L"EDIT", L"0", kField, 16, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 48, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 80, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 112, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 144, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 176, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kField, 208, 192, 25, 21, Face::RawByte},
    {L"EDIT", L"0", kDisplay, 96, 316, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 60, 292, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 28, 268, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 4, 244, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 132, 292, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 164, 268, 57, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 188, 244, 57, 21, Face::Plain},
};

const Control kWiegandBoxControls[] = {
    {L"STATIC", L"Code système", kLabel, 8, 16, 79, 13, Face::Bold},
    {L"STATIC", L"Numéro de carte", kLabel, 128, 16, 95, 13, Face::Bold},
    {L"STATIC", L"bits", kLabel, 72, 44, 16, 13, Face::Plain},
    {L"STATIC", L"bits", kLabel, 192, 44, 16, 13, Face::Plain},
    {L"STATIC", L"", SS_ETCHEDVERT, 117, 36, 2, 49, Face::Plain},
    {L"STATIC", kDots, kLabel, 32, 118, 177, 29, Face::Dots},
    {L"STATIC", L"Données de carte brutes", kLabel, 8, 96, 141, 13, Face::Bold},
    {L"BUTTON", L"Ignorer les bits de parité", kCheck | WS_DISABLED, 8, 196, 137, 17, Face::Plain},
    {L"EDIT", L"0", kDisplay, 128, 64, 97, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 8, 64, 97, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 128, 36, 41, 21, Face::Plain},
    {L"EDIT", L"0", kDisplay, 8, 36, 41, 21, Face::Plain},
};

const Control kTrackBoxControls[] = {
    {L"STATIC", kDots, kLabel, 32, 118, 177, 29, Face::Dots},
    {L"STATIC", L"Données de carte brutes", kLabel, 8, 96, 141, 13, Face::Bold},
    {L"STATIC", L"Contenu de la piste", kLabel, 8, 16, 111, 13, Face::Bold},
    {L"BUTTON", L"Ignorer les bits de parité", kCheck | WS_DISABLED, 8, 196, 137, 17, Face::Plain},
    {L"EDIT", L"0", kDisplay, 8, 36, 217, 21, Face::Plain},
};

constexpr int kClientWidth = 250;
// The window's height without the diagnostic panel.
constexpr int kClientHeight = 233;

HFONT MakeFont(int pixelHeight, int weight) {
    return CreateFontW(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

class Fonts {
public:
    Fonts()
        : fonts_{MakeFont(11, FW_NORMAL), MakeFont(11, FW_BOLD), MakeFont(12, FW_NORMAL),
                 MakeFont(24, FW_BOLD)} {}
    ~Fonts() {
        for (HFONT font : fonts_) {
            DeleteObject(font);
        }
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT operator[](Face face) const { return fonts_[static_cast<std::size_t>(face)]; }

private:
    std::array<HFONT, 4> fonts_;
};

HWND Make(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int left,
          int top, int width, int height) {
    return CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top, width,
                           height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void Place(const Control& control, HWND parent, const Fonts& fonts) {
    const HWND window = Make(parent, control.windowClass, control.text, control.style, control.left,
                             control.top, control.width, control.height);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[control.face]), FALSE);
}

template <std::size_t N>
void PlaceAll(const Control (&controls)[N], HWND parent, const Fonts& fonts) {
    for (const Control& control : controls) {
        Place(control, parent, fonts);
    }
}

void PlaceSpinner(HWND groupBox, HWND field, int left, int top) {
    const HWND spinner = Make(groupBox, UPDOWN_CLASSW, L"", kSpinner, left, top, 15, 21);
    SendMessageW(spinner, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field), 0);
    SendMessageW(spinner, UDM_SETRANGE32, 0, 64);
}

void AddTab(HWND tabs, int index, const wchar_t* caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption);
    SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

HWND MakePage(HWND tabs, const RECT& area, bool visible) {
    const DWORD shown = visible ? WS_VISIBLE : 0;
    return CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | shown, area.left,
                           area.top, area.right - area.left, area.bottom - area.top, tabs, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

HWND MakeGroupBox(HWND page, const wchar_t* caption, int left, const Fonts& fonts) {
    const HWND box = Make(page, L"BUTTON", caption, BS_GROUPBOX, left, 4, 233, 149);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[Face::Plain]), FALSE);
    return box;
}

void PlaceProximityPage(HWND page, const Fonts& fonts) {
    const HWND box = MakeGroupBox(page, L"Wiegand", 5, fonts);
    PlaceAll(kWiegandBoxControls, box, fonts);
    // The two bit-count fields, the last ones placed, carry the spinners.
    std::vector<HWND> fields;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        fields.push_back(child);
    }
    PlaceSpinner(box, fields[fields.size() - 1], 49, 36);
    PlaceSpinner(box, fields[fields.size() - 2], 169, 36);
}

void PlaceMagneticPage(HWND page, const Fonts& fonts) {
    const HWND box = MakeGroupBox(page, L"", 4, fonts);
    PlaceAll(kTrackBoxControls, box, fonts);
}

void PlacePageControl(HWND form, const Fonts& fonts) {
    const HWND tabs = Make(form, WC_TABCONTROLW, L"", WS_TABSTOP, 0, 48, 250, 185);
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[Face::Plain]), FALSE);
    AddTab(tabs, 0, L"Proximité");
    AddTab(tabs, 1, L"Magnétique");
    RECT area{0, 0, 250, 185};
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // The magnetic page is in front at start, as in the program.
    PlaceProximityPage(MakePage(tabs, area, false), fonts);
    PlaceMagneticPage(MakePage(tabs, area, true), fonts);
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
}

void ShowLogo(HWND form) {
    const HWND logo = GetWindow(form, GW_CHILD);
    const HDC screen = GetDC(nullptr);
    const HBITMAP picture = CreateCompatibleBitmap(screen, 202, 29);
    ReleaseDC(nullptr, screen);
    SendMessageW(logo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeForm() {
    WNDCLASSW formClass{};
    formClass.lpfnWndProc = FormProcedure;
    formClass.hInstance = GetModuleHandleW(nullptr);
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    formClass.lpszClassName = L"BareWindowForm";
    RegisterClassW(&formClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRect(&outer, style, FALSE);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    return CreateWindowExW(WS_EX_CONTROLPARENT, L"BareWindowForm", L"Fenêtre nue", style,
                           (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                           nullptr, formClass.hInstance, nullptr);
}

int RunMessageLoop(HWND form) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const Fonts fonts;
    const HWND form = MakeForm();
    PlaceAll(kControlsBeforePages, form, fonts);
    ShowLogo(form);
    PlacePageControl(form, fonts);
    PlaceAll(kControlsAfterPages, form, fonts);
    ShowWindow(form, show);
    UpdateWindow(form);
    return RunMessageLoop(form);
}
