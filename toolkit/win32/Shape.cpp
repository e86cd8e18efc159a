#include "toolkit/Shape.h"

#include "Appearance.h"
#include "Placement.h"
#include "Win32Native.h"

namespace toolkit {

namespace {

// A rectangle whose outline lies inside its bounds: a pen wider than half the
// shape covers it whole (a 4-pixel pen on a 2-pixel shape is a solid bar).
// Drawn here rather than by a black-frame static, which Wine draws grey.
struct ShapeStyle final : TControl::Native::KindState {
    COLORREF pen = RGB(0, 0, 0);
    int penWidth = 1;
    COLORREF brush = RGB(255, 255, 255);
};

void PaintShape(const ShapeStyle& style, HDC dc, const RECT& client, UINT dpi) {
    const int pen = detail::Scaled(style.penWidth, dpi);
    if (pen > 0) {
        FillRect(dc, &client, detail::BrushFor(style.pen));
    }
    RECT inside = client;
    InflateRect(&inside, -pen, -pen);
    if (inside.right > inside.left && inside.bottom > inside.top) {
        FillRect(dc, &inside, detail::BrushFor(style.brush));
    }
}

ShapeStyle& StyleOf(const TShape& shape) {
    return static_cast<ShapeStyle&>(*shape.NativeSide().kindState);
}

} // namespace

TShape::TShape(std::string name, TControl& parent)
    : TControl(std::move(name),
               detail::NewChildNative(detail::PanelClass, 0, 0, parent.NativeSide())) {
    Native& native = NativeSide();
    auto style = std::make_unique<ShapeStyle>();
    const ShapeStyle* drawn = style.get();
    native.kindState = std::move(style);
    native.paint = [drawn, &native](HDC dc, const RECT& client) {
        PaintShape(*drawn, dc, client, detail::DpiOf(native.hwnd));
    };
    HideFromScreenReaders(); // a shape only decorates
}

void TShape::SetPen(TColor color, int width) {
    StyleOf(*this).pen = detail::ColorRefOf(color);
    StyleOf(*this).penWidth = width;
    detail::Repaint(NativeSide());
}

void TShape::SetBrush(TColor color) {
    StyleOf(*this).brush = detail::ColorRefOf(color);
    detail::Repaint(NativeSide());
}

} // namespace toolkit
