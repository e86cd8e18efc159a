#include "toolkit/Shape.h"

#include "QtAccess.h"
#include "QtNative.h"

#include <QPainter>
#include <QWidget>

namespace toolkit {

namespace {

// A rectangle whose outline lies inside its bounds: a pen wider than half the
// shape covers it whole (a 4-pixel pen on a 2-pixel shape is a solid bar).
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {}

    void SetPen(const QColor& color, int width) {
        penColor_ = color;
        penWidth_ = width;
        update();
    }

    void SetBrush(const QColor& color) {
        brushColor_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (penWidth_ > 0) {
            painter.fillRect(rect(), penColor_);
        }
        const QRect inside = rect().adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
        if (inside.isValid()) {
            painter.fillRect(inside, brushColor_);
        }
    }

private:
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    QColor brushColor_ = Qt::white;
};

ShapeWidget* ShapeOf(const TControl& control) {
    return static_cast<ShapeWidget*>(Widget(control));
}

} // namespace

TShape::TShape(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new ShapeWidget(Widget(parent)))) {
    HideFromScreenReaders(); // a shape only decorates
}

void TShape::SetPen(TColor color, int width) {
    ShapeOf(*this)->SetPen(ToQColor(color), width);
}

void TShape::SetBrush(TColor color) {
    ShapeOf(*this)->SetBrush(ToQColor(color));
}

} // namespace toolkit
