#include "toolkit/Label.h"

#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QLabel>
#include <QPainter>

namespace toolkit {

namespace {

// A QLabel that can also lay its text out on a fixed pitch. The text stays the
// label's own, for accessibility and for reading it back.
class PitchedLabel : public QLabel {
public:
    explicit PitchedLabel(QWidget* parent) : QLabel(parent) {
        // Placed by the layout to the pixel: the text starts in the top-left
        // corner, stays on one line, and is never read as markup.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setWordWrap(false);
    }

    void SetPitch(int pitch) {
        pitch_ = pitch;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (pitch_ <= 0) {
            QLabel::paintEvent(event);
            return;
        }
        // Each visible character gets the next slot of `pitch_` pixels; blanks
        // take none. Font widths no longer decide where a character falls.
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        int slot = 0;
        for (const QChar character : text()) {
            if (character.isSpace()) {
                continue;
            }
            const QRect cell(slot * pitch_, 0, pitch_, height());
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QString(character));
            ++slot;
        }
    }

private:
    int pitch_ = 0;
};

PitchedLabel* LabelOf(const TControl& control) {
    return static_cast<PitchedLabel*>(Widget(control));
}

} // namespace

TLabel::TLabel(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new PitchedLabel(Widget(parent)))) {
}

std::string TLabel::Caption() const {
    return detail::ToStdString(LabelOf(*this)->text());
}

void TLabel::SetCaption(const std::string& caption) {
    LabelOf(*this)->setText(detail::ToQString(caption));
}

void TLabel::SetGlyphPitch(int pixels) {
    LabelOf(*this)->SetPitch(pixels);
}

} // namespace toolkit
