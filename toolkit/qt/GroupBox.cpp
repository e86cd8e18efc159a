#include "toolkit/GroupBox.h"

#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QGroupBox>
#include <QPainter>
#include <qdrawutil.h>

namespace toolkit {

namespace {

// A classic group box: an etched frame whose top edge runs through the middle
// of the caption line, with the caption set into it near the left. The line is
// reserved whether or not there is a caption, so children placed one line
// below the top stand clear of the frame either way. (Qt's own styles draw the
// frame below the caption, right along such children.)
class ClassicGroupBox : public QGroupBox {
public:
    explicit ClassicGroupBox(QWidget* parent) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect caption = CaptionRect();
        if (!caption.isEmpty()) {
            painter.setClipRegion(QRegion(rect()).subtracted(caption));
        }
        const QRect frame = rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
        qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
        painter.setClipping(false);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }

private:
    static constexpr int CaptionLeft = 6;
    static constexpr int CaptionPadding = 2; // each side, keeps the frame off the text

    QRect CaptionRect() const {
        if (title().isEmpty()) {
            return {};
        }
        const int width = fontMetrics().horizontalAdvance(title()) + 2 * CaptionPadding;
        return {CaptionLeft, 0, width, fontMetrics().height()};
    }
};

} // namespace

TGroupBox::TGroupBox(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new ClassicGroupBox(Widget(parent)))) {
}

std::string TGroupBox::Caption() const {
    return detail::ToStdString(static_cast<QGroupBox*>(Widget(*this))->title());
}

void TGroupBox::SetCaption(const std::string& caption) {
    static_cast<QGroupBox*>(Widget(*this))->setTitle(detail::ToQString(caption));
}

} // namespace toolkit
