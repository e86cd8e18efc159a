// The Wiegand group's tooltip and screen-reader description name the card
// formats the typed frame fits; they follow the frame and nothing else.
#include "MainWindow.h"

#include <QAccessible>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string kWorkedExample = "H10301 : code site 123, numéro de carte 4567\n"
                                   "ind26 : code site 1969, numéro de carte 471";
const std::string kNone26 =
    "Aucun format connu de 26 bits n'a des contrôles corrects pour cette trame";

// Counts the tooltip writes a widget receives.
class ToolTipWrites : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange) {
            ++count;
        }
        return false;
    }
};

} // namespace

class FittingFormatsHintTest : public MainWindowTest {
public:
    QWidget* Group() const { return form->GroupBox1->Widget(); }
    std::string ToolTip() const { return Group()->toolTip().toStdString(); }
    std::string Description() const {
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Group());
        return group ? group->text(QAccessible::Description).toStdString() : "<none>";
    }
    // Selects the whole of raw-byte field `index` with the mouse and the
    // keyboard, typing nothing, so that the next digits replace it.
    void SelectField(int index) {
        Click(Field(index));
        Press(Qt::Key_End);
        Press(Qt::Key_Home, Qt::ShiftModifier);
    }
};

TEST_F(FittingFormatsHintTest, NamesTheFormatsWhoseChecksPassOrSaysThereIsNone) {
    EXPECT_EQ(ToolTip(), "") << "nothing decoded yet";
    TypeCardRead("26.0.0.128.235.136.189");
    EXPECT_EQ(ToolTip(), kWorkedExample);
    EXPECT_EQ(Description(), kWorkedExample);
    const struct {
        const char* what;
        int field;
        const char* typed;
        std::string hint;
    } steps[] = {
        {"bit 8 flipped: H10301's first parity bit no longer holds", 7, "188", kNone26},
        {"the worked example again", 7, "189", kWorkedExample},
        {"the last bit flipped", 4, "192", kNone26},
        {"the length of no format", 1, "60", "Aucun format connu n'a une longueur de 60 bits"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SelectField(step.field);
        Type(step.typed);
        EXPECT_EQ(ToolTip(), step.hint);
        EXPECT_EQ(Description(), step.hint);
    }
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand (60 bits)") << "the caption is the window's";
}

// Keys that leave the frame as it was (bytes past its 26 bits, the Magnetic
// page, the spinners) do not write the hint again.
TEST_F(FittingFormatsHintTest, IsWrittenOnlyWhenTheFrameChanges) {
    TypeCardRead("26.0.0.128.235.136.189");
    ToolTipWrites writes;
    Group()->installEventFilter(&writes);
    const struct {
        const char* what;
        std::function<void(FittingFormatsHintTest&)> act;
        int writes;
    } steps[] = {
        {"a byte past the frame",
         [](FittingFormatsHintTest& t) {
             t.SelectField(2);
             t.Type("77");
         },
         0},
        {"the split moved",
         [](FittingFormatsHintTest& t) { t.ClickSpinner(t.form->UpDown1, false, 4); }, 0},
        {"bytes typed on the Magnetic page",
         [](FittingFormatsHintTest& t) {
             t.ShowPage(1);
             t.SelectField(7);
             t.Type("188");
             t.ShowPage(0);
         },
         0},
        {"a frame byte typed on the Proximity page",
         [](FittingFormatsHintTest& t) {
             t.SelectField(6);
             t.Type("137");
         },
         3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        writes.count = 0;
        step.act(*this);
        EXPECT_EQ(writes.count, step.writes);
    }
    Group()->removeEventFilter(&writes);
}
