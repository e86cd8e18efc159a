#include "toolkit/Image.h"

#include "Accessibility.h"
#include "Appearance.h"
#include "Placement.h"
#include "ResourceName.h"
#include "Win32Native.h"

#include <oleacc.h>

namespace toolkit {

namespace {

// The picture and the colour that stands for "nothing here": the colour of
// its lower-left pixel, as on every platform.
struct Picture final : TControl::Native::KindState {
    ~Picture() override {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    HBITMAP bitmap = nullptr;
    SIZE size{};
    COLORREF transparent = 0;
};

COLORREF LowerLeftColour(HBITMAP bitmap, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, 0, height - 1);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colour;
}

// Scaled to the monitor by whole pixels, so a 200 % screen shows it crisp.
void PaintPicture(const Picture& picture, HDC dc, UINT dpi) {
    if (picture.bitmap == nullptr) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, picture.bitmap);
    TransparentBlt(dc, 0, 0, detail::Scaled(picture.size.cx, dpi),
                   detail::Scaled(picture.size.cy, dpi), source, 0, 0, picture.size.cx,
                   picture.size.cy, picture.transparent);
    SelectObject(source, previous);
    DeleteDC(source);
}

} // namespace

TImage::TImage(std::string name, TControl& parent)
    : TControl(std::move(name),
               detail::NewChildNative(detail::PanelClass, 0, 0, parent.NativeSide())) {
    Native& native = NativeSide();
    auto picture = std::make_unique<Picture>();
    const Picture* shown = picture.get();
    native.kindState = std::move(picture);
    native.paint = [shown, &native](HDC dc, const RECT&) {
        PaintPicture(*shown, dc, detail::DpiOf(native.hwnd));
    };
    detail::SetAccessibleRole(native.hwnd, ROLE_SYSTEM_GRAPHIC);
}

void TImage::LoadTransparentPicture(const std::string& resourcePath) {
    const std::wstring resource = detail::ResourceName(resourcePath);
    auto bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), resource.c_str(),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr) {
        return;
    }
    BITMAP description{};
    GetObjectW(bitmap, sizeof(description), &description);
    auto& picture = static_cast<Picture&>(*NativeSide().kindState);
    if (picture.bitmap != nullptr) {
        DeleteObject(picture.bitmap);
    }
    picture.bitmap = bitmap;
    picture.size = {description.bmWidth, description.bmHeight};
    picture.transparent = LowerLeftColour(bitmap, description.bmHeight);
    // Sized to the picture.
    SetBounds(Left(), Top(), description.bmWidth, description.bmHeight);
    detail::Repaint(NativeSide());
}

} // namespace toolkit
