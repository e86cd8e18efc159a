// The window as laid out: places, parents and stacking of the controls, texts,
// fonts and colours, tab order and first focus, heights from the command line,
// Escape and "Toujours visible".
#include "MainWindow.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

namespace {

// One expected control. Left and top are relative to the parent, as QWidget::geometry() reports
// them, and the parent name "MainForm" stands for the form itself rather than for a component to
// look up.
struct Placement {
    const char* name;
    const char* parent;
    int left, top, width, height;
};

// Every control of the window, in layout order within its parent.
const Placement kLayout[] = {
    {"Image1", "MainForm", 0, 0, 202, 29},
    {"Label2", "MainForm", 8, 32, 186, 13},
    {"Label1", "MainForm", 24, 188, 141, 13},
    {"Shape6", "MainForm", 32, 236, 2, 8},
    {"Shape1", "MainForm", 64, 236, 2, 33},
    {"Shape2", "MainForm", 92, 236, 2, 57},
    {"Shape3", "MainForm", 124, 236, 2, 81},
    {"Shape7", "MainForm", 220, 236, 2, 8},
    {"Shape4", "MainForm", 184, 236, 2, 33},
    {"Shape5", "MainForm", 156, 236, 2, 57},
    {"PageControl1", "MainForm", 0, 48, 250, 185},
    {"GroupBox1", "TabSheet1", 5, 4, 233, 149},
    {"Label3", "GroupBox1", 8, 16, 79, 13},
    {"Label4", "GroupBox1", 128, 16, 95, 13},
    {"Label6", "GroupBox1", 72, 44, 16, 13},
    {"Label7", "GroupBox1", 192, 44, 16, 13},
    {"Bevel1", "GroupBox1", 117, 36, 2, 49},
    {"Label9", "GroupBox1", 32, 118, 177, 29},
    {"Label11", "GroupBox1", 8, 96, 141, 13},
    {"chkParityBits", "GroupBox1", 8, 196, 137, 17},
    {"edID", "GroupBox1", 128, 64, 97, 21},
    {"edSC", "GroupBox1", 8, 64, 97, 21},
    {"edNBID", "GroupBox1", 128, 36, 41, 21},
    {"edNBSC", "GroupBox1", 8, 36, 41, 21},
    {"UpDown1", "GroupBox1", 49, 36, 15, 21},
    {"UpDown2", "GroupBox1", 169, 36, 15, 21},
    {"GroupBox2", "TabSheet2", 4, 4, 233, 149},
    {"Label10", "GroupBox2", 32, 118, 177, 29},
    {"Label8", "GroupBox2", 8, 96, 141, 13},
    {"Label5", "GroupBox2", 8, 16, 111, 13},
    {"CheckBox1", "GroupBox2", 8, 196, 137, 17},
    {"edMagContent", "GroupBox2", 8, 36, 217, 21},
    {"chkAlwaysOnTop", "MainForm", 144, 50, 97, 17},
    {"edCD1", "MainForm", 16, 192, 25, 21},
    {"edCD2", "MainForm", 48, 192, 25, 21},
    {"edCD3", "MainForm", 80, 192, 25, 21},
    {"edCD4", "MainForm", 112, 192, 25, 21},
    {"edCD5", "MainForm", 144, 192, 25, 21},
    {"edCD6", "MainForm", 176, 192, 25, 21},
    {"edCD7", "MainForm", 208, 192, 25, 21},
    {"Edit4", "MainForm", 96, 316, 57, 21},
    {"Edit3", "MainForm", 60, 292, 57, 21},
    {"Edit2", "MainForm", 28, 268, 57, 21},
    {"Edit1", "MainForm", 4, 244, 57, 21},
    {"Edit5", "MainForm", 132, 292, 57, 21},
    {"Edit6", "MainForm", 164, 268, 57, 21},
    {"Edit7", "MainForm", 188, 244, 57, 21},
};

// Gives null both when no component has the name and when the component found is not a control,
// since dynamic_cast passes a null pointer through. Callers must check before using the widget.
QWidget* WidgetOf(const TMainForm& form, const char* name) {
    toolkit::TComponent* component = form.FindComponent(name);
    auto* control = dynamic_cast<toolkit::TControl*>(component);
    return control ? Widget(*control) : nullptr;
}

} // namespace

// The order of the rows in kLayout is part of what is tested: swapping two rows of the same parent
// makes this fail even if every rectangle is right.
TEST_F(MainWindowTest, EveryControlHasItsPlaceParentAndStacking) {
    std::map<QWidget*, int> lastIndexInParent;
    for (const Placement& p : kLayout) {
        SCOPED_TRACE(p.name);
        QWidget* widget = WidgetOf(*form, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), p.name);
        QWidget* parent =
            std::string(p.parent) == "MainForm" ? Widget(*form) : WidgetOf(*form, p.parent);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height));
        // Later controls lie above earlier ones within one parent.
        const int index = parent->children().indexOf(widget);
        // The -1 is stored only on the first visit to a parent, so its first control passes at
        // index 0 or above; later visits get the index left by the row before. Qt keeps sibling
        // widgets in stacking order in children(). Only an increase is asked for, so children that
        // the table does not list may sit in between.
        int& previous = lastIndexInParent.try_emplace(parent, -1).first->second;
        EXPECT_GT(index, previous);
        previous = index;
    }
}

TEST_F(MainWindowTest, CreationLeavesTheLayoutValuesOnTheProximityPage) {
    EXPECT_EQ(form->Caption(), "TarvelWiegand");
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(form->chkAlwaysOnTop->Checked());
    EXPECT_TRUE(form->chkParityBits->Checked());
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_FALSE(form->chkParityBits->Enabled());
    EXPECT_EQ(form->edMagContent->Text(), "");
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand");
    EXPECT_EQ(form->GroupBox2->Caption(), "");
    for (toolkit::TEdit* edit : {form->edSC, form->edID, form->edNBSC, form->edNBID, form->Edit1,
                                 form->Edit7, form->edCD1, form->edCD7}) {
        EXPECT_EQ(edit->Text(), "0") << edit->Name();
    }
    for (int i = 1; i <= 7; ++i) {
        // The table spells this name edCD1, so finding it as EDCD1 shows that the lookup ignores
        // case.
        auto* field = form->Find<toolkit::TEdit>("EDCD" + std::to_string(i));
        ASSERT_NE(field, nullptr);
        // Tag carries the field's number, 1 to 7, matching the digit in its name.
        EXPECT_EQ(field->Tag, i);
        EXPECT_EQ(field->MaxLength(), 3);
        EXPECT_FALSE(field->ReadOnly());
    }
    // The numbering starts at 1, and a name that is close to real ones must give null rather than
    // a neighbour.
    EXPECT_EQ(form->FindComponent("edCD0"), nullptr);
}

TEST_F(MainWindowTest, TextsFontsAndColoursAreTheLayouts) {
    const auto label = [](toolkit::TLabel* l) { return l->Caption(); };
    EXPECT_EQ(label(form->Label2), "Service Technique - Tarvel Master");
    EXPECT_EQ(label(form->Label3), "Code système");
    EXPECT_EQ(label(form->Label4), "Numéro de carte");
    EXPECT_EQ(label(form->Label5), "Contenu de la piste");
    EXPECT_EQ(label(form->Label11), "Données de carte brutes");
    EXPECT_EQ(label(form->Label9), ".    .   .    .   .    .");
    QTabBar* tabs = TabWidget(*form->PageControl1)->tabBar();
    EXPECT_EQ(tabs->tabText(0), "Proximité");
    EXPECT_EQ(tabs->tabText(1), "Magnétique");

    const QFont title = Widget(*form->Label2)->font();
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.pixelSize(), 11);
    EXPECT_EQ(Widget(*form->Label2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Widget(*form->Label9)->font().pixelSize(), 24);
    EXPECT_EQ(Widget(*form->edCD4)->font().pixelSize(), 12);
    EXPECT_FALSE(Widget(*form->Label6)->font().bold());
    EXPECT_EQ(Widget(*form->edNBSC)->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_TRUE(form->edNBSC->ReadOnly());
    EXPECT_TRUE(form->Edit4->ReadOnly());
}

// Judged from a rendering of the whole form, so it checks what ends up visible between the fields
// and not just where the controls are placed.
TEST_F(MainWindowTest, OneDotFallsIntoEachGapBetweenTheRawByteFields) {
    const QImage shot = Widget(*form)->grab().toImage();
    const auto darkIn = [&](int fromX, int toX) {
        int count = 0;
        for (int x = fromX; x < toX; ++x) {
            for (int y = 192; y < 228; ++y) {
                // The comparison adds 1 for each dark pixel and 0 for the others. Rows 192 to 227
                // begin at the fields' top edge and reach 15 rows below their last one, 212.
                count += qGray(shot.pixel(x, y)) < 100;
            }
        }
        return count;
    };
    for (int gap = 0; gap < 6; ++gap) {
        // Fields are 25 wide and start every 32 pixels from x 16, which leaves gaps of 7. Gap 0
        // covers x 41 to 47; gap 5 covers 201 to 207, ending just before edCD7 at 208.
        const int fieldEnd = 16 + gap * 32 + 25;
        SCOPED_TRACE(gap);
        EXPECT_GT(darkIn(fieldEnd, fieldEnd + 7), 2);
    }
}

TEST_F(MainWindowTest, TabVisitsThePageControlThenTheRawByteFieldsAndWraps) {
    QWidget* tabRow = TabWidget(*form->PageControl1)->tabBar();
    EXPECT_TRUE(tabRow == Focused() || Widget(*form->PageControl1) == Focused());
    for (int i = 1; i <= 7; ++i) {
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), Field(i));
        // Arriving by Tab selects the whole text, so the first key typed replaces the 0 instead of
        // being added to it.
        EXPECT_EQ(Field(i)->selectedText(), "0");
    }
    Press(Qt::Key_Tab);
    EXPECT_TRUE(Widget(*form->PageControl1)->isAncestorOf(Focused()));
    // Qt reports Shift+Tab as Key_Backtab, so that key is sent together with the modifier.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Field(7));
}

// Only a first argument of exactly "/D" or "/d" gives the tall window. At 343 the lowest
// diagnostic field, Edit4, fits, as it ends at 316 + 21 = 337; at 233 even the highest ones,
// starting at 244, are cut off.
TEST_F(MainWindowTest, ClientHeightFollowsTheFirstArgument) {
    const struct {
        std::vector<std::string> arguments;
        int clientHeight;
    } cases[] = {
        {{}, 233},      {{"/D"}, 343},      {{"/d"}, 343}, {{"-D"}, 233},
        {{"/D/"}, 233}, {{"x", "/D"}, 233}, {{""}, 233},
    };
    for (const auto& c : cases) {
        // front() on an empty vector is undefined, so the case without arguments gets its own
        // label.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        Restart(c.arguments);
        EXPECT_EQ(Widget(*form)->size(), QSize(250, c.clientHeight));
        // The diagnostic panel exists and is kept up to date even when cut off.
        EXPECT_EQ(form->Edit4->Text(), "0");
    }
}

TEST_F(MainWindowTest, EscapeClosesTheWindowFromARawByteField) {
    Press(Qt::Key_Tab);
    Type("12");
    ASSERT_EQ(Focused(), Field(1));
    Press(Qt::Key_Escape);
    // Closing only hides the window here: the fixture still owns the form, so its widget can be
    // queried afterwards.
    EXPECT_FALSE(Widget(*form)->isVisible());
}

// Changing window flags through QWidget::setWindowFlags hides the window, so each toggle is also
// checked for a window that is still visible and has not moved.
TEST_F(MainWindowTest, AlwaysVisibleTogglesStaysOnTopInPlace) {
    QWidget* window = Widget(*form);
    const QRect before = window->geometry();
    QWidget* box = Widget(*form->chkAlwaysOnTop);
    for (const bool expected : {true, false, true}) {
        // The click lands near the left end, on the check mark's square, halfway down the control.
        Click(box, QPoint(6, box->height() / 2));
        EXPECT_EQ(form->chkAlwaysOnTop->Checked(), expected);
        // The window handle is fetched again on each pass, because a change of flags may replace
        // the native window.
        EXPECT_EQ(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), expected);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), before);
    }
}

namespace {

// The box alone, without its children: only its frame and caption.
QImage FrameOf(QWidget* box) {
    QImage image(box->size(), QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so the background has to be drawn too; the pixel
    // comparisons below rely on it.
    box->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// First row from the top, in column x, that differs from the background.
int FirstInkRow(const QImage& image, int x) {
    // The reference colour is taken at half height, so column x must be free of frame and caption
    // there.
    const QRgb background = image.pixel(x, image.height() / 2);
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != background) {
            return y;
        }
    }
    // No ink at all in the column gives -1, too far from the middle of a real caption line to pass
    // the check on the top edge.
    return -1;
}

} // namespace

// Classic group boxes: the frame's top edge runs through the middle of the
// caption line, captioned or not, and the labels a line below stand clear.
TEST_F(MainWindowTest, GroupFramesRunThroughTheCaptionLineClearOfTheLabels) {
    struct Box {
        toolkit::TGroupBox* box;
        int page;
        std::vector<toolkit::TLabel*> topLabels;
    };
    for (const Box& b : {Box{form->GroupBox1, 0, {form->Label3, form->Label4}},
                         Box{form->GroupBox2, 1, {form->Label5}}}) {
        SCOPED_TRACE(b.box->Name());
        ShowPage(b.page);
        QWidget* box = Widget(*b.box);
        const QImage frame = FrameOf(box);
        // With a font 13 pixels high the middle is 6, so the top edge may lie in rows 5 to 7.
        const int middle = box->fontMetrics().height() / 2;
        // The column 4 pixels from the right edge is well away from the caption, which is looked
        // for in x 8 to 39, so the first ink met there is the frame.
        const int top = FirstInkRow(frame, box->width() - 4);
        EXPECT_NEAR(top, middle, 1) << "top edge through the caption line's middle";
        // GroupBox2 has an empty caption: its frame must still sit at the same height, but there
        // is no text to look for.
        if (!b.box->Caption().empty()) {
            int captionInk = 0;
            for (int y = 0; y < 2 * middle; ++y) {
                for (int x = 8; x < 40; ++x) {
                    captionInk += qGray(frame.pixel(x, y)) < 100;
                }
            }
            EXPECT_GT(captionInk, 10) << "the caption is set into the top edge";
        }
        for (const toolkit::TLabel* label : b.topLabels) {
            const QRect rows = Widget(*label)->geometry();
            ASSERT_EQ(rows.top(), 16);
            const QRgb background = frame.pixel(box->width() / 2, box->height() / 2);
            // For a label 13 high this scans rows 16 to 28. Three columns are left out on each
            // side for the frame's vertical edges, so a box 233 wide is checked from x 3 to 229.
            // The assertion is fatal, so a misplaced line reports one pixel and not thousands.
            for (int y = rows.top(); y <= rows.bottom(); ++y) {
                for (int x = 3; x < box->width() - 3; ++x) {
                    ASSERT_EQ(frame.pixel(x, y), background)
                        << "frame pixel at " << x << "," << y << " beside " << label->Name();
                }
            }
        }
    }
}
