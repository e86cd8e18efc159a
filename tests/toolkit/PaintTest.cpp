// What the drawn controls look like: bars, the etched line, the transparent
// picture, and labels placed to the pixel.
#include "support/ModalBoxes.h"
#include "toolkit/Bevel.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Shape.h"
#include "toolkit/qt/QtAccess.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// Places controls on a green form, renders the form into an image and checks single pixels against
// the bounds that were set. No test shows the form, because grab can render a hidden widget with
// its children. Screen takes a snapshot, so it must be called after the control is fully set up.
// Since the form's origin is the image's origin, the coordinates given to SetBounds are also pixel
// coordinates in the image.
class PaintTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(250, 100);
        form.SetColor(TColor::Rgb(0, 128, 0)); // a background no control paints
    }

    // The form as the screen would show it.
    QImage Screen() { return Widget(form)->grab().toImage(); }

    TForm form;
};

TEST_F(PaintTest, AWidePenOnANarrowShapeIsASolidBar) {
    auto* bar = form.Create<TShape>("Shape6", form);
    bar->SetBounds(32, 10, 2, 8);
    // The pen is wider than the whole shape, 4 against 2, so the outline alone must fill columns
    // 32 and 33 and be cut off at the bounds.
    bar->SetPen(clBlack, 4);
    const QImage screen = Screen();
    for (int x = 32; x < 34; ++x) {
        for (int y = 10; y < 18; ++y) {
            EXPECT_EQ(screen.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
        }
    }
    EXPECT_NE(screen.pixelColor(34, 12), QColor(Qt::black)) << "nothing drawn outside";
}

TEST_F(PaintTest, AShapeHasItsOutlineInsideAndItsFillWithin) {
    auto* shape = form.Create<TShape>("Shape1", form);
    shape->SetBounds(50, 10, 20, 20);
    shape->SetPen(clRed, 2);
    shape->SetBrush(clWhite);
    const QImage screen = Screen();
    // A pen of 2 takes columns 50 and 51, so the fill starts at 52. The last pixel inside is (69,
    // 29), because 50 + 20 - 1 = 69 and 10 + 20 - 1 = 29.
    EXPECT_EQ(screen.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(51, 20), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(52, 20), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(69, 29), QColor(Qt::red));
}

TEST_F(PaintTest, ATwoPixelBevelIsAnEtchedLine) {
    auto* bevel = form.Create<TBevel>("Bevel1", form);
    bevel->SetBounds(117, 36, 2, 49);
    const QImage screen = Screen();
    const QColor dark = screen.pixelColor(117, 60);
    const QColor light = screen.pixelColor(118, 60);
    // Only the order of brightness is checked, dark on the left and light on the right, so the
    // exact shades may change.
    EXPECT_LT(dark.lightness(), light.lightness());
}

TEST_F(PaintTest, APictureIsSizedToItsBitmapAndItsBackgroundIsTransparent) {
    QImage bitmap(6, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    bitmap.setPixelColor(2, 1, QColor(40, 131, 246));
    // Deletes the folder and the picture when it goes out of scope, so it has to live until the
    // picture is loaded.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // PNG is lossless, so the colour read from the screen can be compared exactly with the one set
    // above.
    const QString path = folder.filePath("logo.png");
    ASSERT_TRUE(bitmap.save(path));

    auto* image = form.Create<TImage>("Image1", form);
    // Deliberately not the bitmap's size, so a width of 6 and a height of 3 can only come from
    // loading the picture.
    image->SetBounds(0, 0, 1, 1);
    image->LoadTransparentPicture(path.toStdString());
    EXPECT_EQ(image->Width(), 6);
    EXPECT_EQ(image->Height(), 3);
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixelColor(2, 1), QColor(40, 131, 246));
    EXPECT_EQ(screen.pixelColor(0, 2), QColor(0, 128, 0)) << "white lets the window show";
}

TEST_F(PaintTest, ALabelKeepsItsBoundsAndStartsTopLeft) {
    auto* label = form.Create<TLabel>("Label3", form);
    label->SetBounds(8, 16, 79, 13);
    label->SetCaption("Code système");
    EXPECT_EQ(label->Caption(), "Code système");
    EXPECT_EQ(Widget(*label)->geometry(), QRect(8, 16, 79, 13));
    // The cast is not checked at run time, so it holds only while the toolkit builds TLabel on a
    // QLabel.
    const auto* qlabel = static_cast<QLabel*>(Widget(*label));
    EXPECT_EQ(qlabel->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(qlabel->wordWrap());
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
}

// Whether anything but the form's background is drawn in columns [from, to).
bool InkIn(const QImage& screen, int from, int to, int top, int bottom) {
    for (int x = from; x < to; ++x) {
        for (int y = top; y < bottom; ++y) {
            // The comparison is exact, so even a faint smoothed edge of a glyph counts as ink.
            if (screen.pixelColor(x, y) != QColor(0, 128, 0)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(PaintTest, APitchedLabelPutsEachDotInItsOwnSlotWhateverTheBlanks) {
    constexpr int Pitch = 32;
    auto* label = form.Create<TLabel>("Label9", form);
    label->SetBounds(32, 20, 177, 29);
    label->SetFont(TFont{.PixelHeight = 24, .Bold = true});
    // The gaps alternate between four and three blanks, so dots placed by the width of the text
    // would not be evenly spaced.
    label->SetCaption(".    .   .    .   .    .");
    label->SetGlyphPitch(Pitch);
    EXPECT_EQ(label->Caption(), ".    .   .    .   .    .") << "the text itself is kept";
    const QImage screen = Screen();
    for (int slot = 0; slot < 5; ++slot) {
        // Slot 1 starts at 32 + 32 = 64: ink is expected in columns 64 to 75 and none in 78 to 95.
        // The two columns between are left unchecked. Slots 0 to 4 cover the first five of the six
        // dots.
        const int left = 32 + slot * Pitch;
        EXPECT_TRUE(InkIn(screen, left, left + 12, 20, 49)) << "dot " << slot;
        EXPECT_FALSE(InkIn(screen, left + 14, left + Pitch, 20, 49)) << "after dot " << slot;
    }
}

} // namespace
