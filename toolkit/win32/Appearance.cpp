#include "Appearance.h"

#include <map>
#include <tuple>

namespace toolkit::detail {

namespace {

constexpr const wchar_t* ClassicFace = L"MS Sans Serif";
// The classic scroll-bar grey, for a system whose scroll bars are white.
constexpr COLORREF ClassicScrollBar = RGB(200, 200, 200);

// Whether Windows has this face itself rather than another in its place.
bool FaceInstalled(const wchar_t* face) {
    LOGFONTW description{};
    description.lfHeight = -11;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t given[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, given);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return lstrcmpiW(given, face) == 0;
}

// The layout's default face is the Linux stand-in for the classic Windows
// face, which Windows has; where it is missing (Wine without Windows' fonts)
// the stand-in itself keeps the layout's widths.
std::wstring FaceOf(const std::string& family) {
    static const bool classicInstalled = FaceInstalled(ClassicFace);
    if ((family.empty() || family == "Liberation Sans") && classicInstalled) {
        return ClassicFace;
    }
    return std::wstring(family.begin(), family.end());
}

// Display fields are drawn in the scroll-bar colour so that they stand apart
// from the white fields that take typing; a scheme whose scroll bars are as
// white as those fields gets the classic grey instead.
COLORREF ScrollBarColour() {
    const COLORREF scrollBar = GetSysColor(COLOR_SCROLLBAR);
    return scrollBar == GetSysColor(COLOR_WINDOW) ? ClassicScrollBar : scrollBar;
}

int SystemColourIndex(TColor::System system) {
    switch (system) {
    case TColor::System::ButtonFace:
        return COLOR_BTNFACE;
    case TColor::System::WindowText:
        return COLOR_WINDOWTEXT;
    case TColor::System::Window:
        return COLOR_WINDOW;
    case TColor::System::ScrollBar: // see ScrollBarColour
    case TColor::System::None:
        break;
    }
    return -1;
}

} // namespace

UINT DpiOf(HWND window) {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : LayoutDpi;
}

int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(LayoutDpi));
}

COLORREF ColorRefOf(TColor color) {
    if (color.SystemColor() == TColor::System::ScrollBar) {
        return ScrollBarColour();
    }
    const int index = SystemColourIndex(color.SystemColor());
    if (index >= 0) {
        return GetSysColor(index);
    }
    const std::uint32_t rgb = color.Rgb24();
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HFONT FontFor(const TFont& font, UINT dpi) {
    using Key = std::tuple<std::string, int, bool, UINT>;
    static std::map<Key, HFONT> fonts;
    const Key key{font.Family, font.PixelHeight, font.Bold, dpi};
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    LOGFONTW description{};
    // Negative: the character height, as the layout gives it, not the cell's.
    description.lfHeight = -Scaled(font.PixelHeight, dpi);
    description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = FaceOf(font.Family);
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT created = CreateFontIndirectW(&description);
    fonts.emplace(key, created);
    return created;
}

HBRUSH BrushFor(COLORREF colour) {
    static std::map<COLORREF, HBRUSH> brushes;
    if (const auto found = brushes.find(colour); found != brushes.end()) {
        return found->second;
    }
    HBRUSH created = CreateSolidBrush(colour);
    brushes.emplace(colour, created);
    return created;
}

TFont EffectiveFont(const TControl::Native& native) {
    for (const TControl::Native* at = &native; at != nullptr; at = at->parent) {
        if (at->font) {
            return *at->font;
        }
    }
    return TFont{};
}

COLORREF EffectiveBackground(const TControl::Native& native) {
    for (const TControl::Native* at = &native; at != nullptr; at = at->parent) {
        if (at->background) {
            return *at->background;
        }
    }
    return GetSysColor(COLOR_BTNFACE);
}

HBRUSH PrepareColours(const TControl::Native& native, HDC dc) {
    const TFont font = EffectiveFont(native);
    SetTextColor(dc, font.Color ? ColorRefOf(*font.Color) : GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF background = EffectiveBackground(native);
    SetBkColor(dc, background);
    return BrushFor(background);
}

} // namespace toolkit::detail
