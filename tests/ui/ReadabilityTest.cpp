// Readable on any desktop: the window with a card read entered, under the
// light scheme and under a dark desktop scheme, judged from its pixels.
#include "MainWindow.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// Relative luminance and contrast ratio as the WCAG define them.
double Luminance(QColor colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop as KDE's Breeze Dark hands it to Qt programs.
QPalette DarkScheme() {
    const QColor face(49, 54, 59);
    const QColor view(35, 38, 41);
    const QColor text(239, 240, 241);
    QPalette palette(text, face, face.lighter(130), face.darker(130), face.darker(110), text,
                     Qt::white, view, face);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    return palette;
}

// Inside a field's frame: its background is the colour it shows most, its text
// the colour that stands out most from that background.
double TextContrast(const QImage& shot, const QWidget* field, const QWidget* window) {
    const QRect inside =
        QRect(field->mapTo(window, QPoint(0, 0)), field->size()).adjusted(3, 3, -3, -3);
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[shot.pixel(x, y)];
        }
    }
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double strongest = 1;
    for (const auto& [colour, count] : counts) {
        strongest = std::max(strongest, Contrast(QColor(colour), QColor(background)));
    }
    return strongest;
}

struct Scheme {
    const char* name;
    bool dark;
};

void PrintTo(const Scheme& scheme, std::ostream* out) {
    *out << scheme.name;
}

} // namespace

class ReadabilityTest : public MainWindowTest, public ::testing::WithParamInterface<Scheme> {
protected:
    // The desktop's scheme is in force before the window is created, as it is
    // when the program starts on that desktop.
    void SetUp() override {
        desktop_ = QApplication::palette();
        if (GetParam().dark) {
            QApplication::setPalette(DarkScheme());
        }
        MainWindowTest::SetUp();
        Restart({"/D"});
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setPalette(desktop_);
    }

    QImage Shot() const { return Widget(*form)->grab().toImage(); }

    void ExpectReadable(const QImage& shot, toolkit::TEdit* field) {
        EXPECT_GE(TextContrast(shot, Widget(*field), Widget(*form)), 4.5)
            << field->Name() << " showing " << field->Text();
    }

private:
    QPalette desktop_;
};

TEST_P(ReadabilityTest, FixedColourFieldsShowTheirTextAndTheBarsStandOut) {
    if (GetParam().dark) {
        ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
    }
    TypeCardRead("26.0.0.128.235.136.189");
    ASSERT_EQ(form->edSC->Text(), "1969");
    QImage shot = Shot();
    for (toolkit::TEdit* field :
         {form->edNBSC, form->edNBID, form->edSC, form->edID, form->Edit1, form->Edit2, form->Edit3,
          form->Edit4, form->Edit5, form->Edit6, form->Edit7}) {
        ExpectReadable(shot, field);
    }
    for (toolkit::TShape* bar : {form->Shape1, form->Shape2, form->Shape3, form->Shape4,
                                 form->Shape5, form->Shape6, form->Shape7}) {
        const QPoint middle(bar->Left(), bar->Top() + 2);
        const QColor barColour = shot.pixelColor(middle);
        const QColor face = shot.pixelColor(middle + QPoint(5, 0));
        EXPECT_GE(Contrast(barColour, face), 3.0) << bar->Name();
    }

    ShowPage(1);
    Click(Field(1));
    Press(Qt::Key_End);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Type("67.33.9.135.101.67.33");
    ASSERT_EQ(form->edMagContent->Text(), "12345678901234");
    shot = Shot();
    ExpectReadable(shot, form->edMagContent);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ReadabilityTest,
                         ::testing::Values(Scheme{"clair", false}, Scheme{"sombre", true}),
                         [](const auto& info) { return std::string(info.param.name); });
