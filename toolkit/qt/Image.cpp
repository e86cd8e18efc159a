#include "toolkit/Image.h"

#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace toolkit {

TImage::TImage(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new QLabel(Widget(parent)))) {
}

void TImage::LoadTransparentPicture(const std::string& resourcePath) {
    QPixmap picture(detail::ToQString(resourcePath));
    if (picture.isNull()) {
        return;
    }
    // The background colour of the picture is whatever its lower-left pixel
    // shows; masking it out lets the figure stand on the window behind.
    const QColor background = picture.toImage().pixelColor(0, picture.height() - 1);
    picture.setMask(picture.createMaskFromColor(background, Qt::MaskInColor));
    auto* label = static_cast<QLabel*>(Widget(*this));
    label->setPixmap(picture);
    label->resize(picture.size());
}

} // namespace toolkit
