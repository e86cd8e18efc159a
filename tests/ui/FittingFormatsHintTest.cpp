// The Wiegand group's tooltip and screen-reader description name the card
// formats the typed frame fits; they follow the frame and nothing else, and
// are built only when someone can read them.
#include "MainWindow.h"
#include "toolkit/qt/QtAccess.h"

#include <QAccessible>
#include <QEvent>
#include <QToolTip>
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
    void TearDown() override {
        QToolTip::hideText();
        QAccessible::setActive(false);
        MainWindowTest::TearDown();
    }
    // As when a screen reader runs: Qt's accessibility is active.
    static void AttachScreenReader() {
        QAccessible::setActive(true);
        QCoreApplication::processEvents();
    }
    QWidget* Group() const { return Widget(*form->GroupBox1); }
    std::string ToolTip() const { return Group()->toolTip().toStdString(); }
    std::string Description() const {
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Group());
        return group ? group->text(QAccessible::Description).toStdString() : "<none>";
    }
    // The tooltip shown when the mouse comes to rest on the group's frame.
    std::string ToolTipOnHover() const {
        const QPoint frame(Group()->width() / 2, Group()->height() - 3);
        QHelpEvent help(QEvent::ToolTip, frame, Group()->mapToGlobal(frame));
        QCoreApplication::sendEvent(Group(), &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : "";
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
    AttachScreenReader();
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

// A keypad's frame: a key press of 4 or 8 bits is named instead of the
// formats, which have none of those lengths; a PIN in a 26-bit frame comes
// after the formats that read it as a card.
TEST_F(FittingFormatsHintTest, NamesAKeypadsKeyOrPin) {
    AttachScreenReader();
    const struct {
        const char* typed;
        std::string hint;
    } reads[] = {
        {"8.0.0.0.0.0.165", "Touche de clavier : 5"},
        {"4.0.0.0.0.0.176", "Touche de clavier : #"},
        {"8.0.0.0.0.0.161", "Aucun format connu n'a une longueur de 8 bits"},
        {"26.0.0.0.105.2.0", "H10301 : code site 0, numéro de carte 1234\n"
                             "ind26 : code site 0, numéro de carte 1234\n"
                             "Code PIN possible : 1234 (binaire, code site 0)"},
        {"26.0.0.128.162.145.0", "H10301 : code site 1, numéro de carte 9029\n"
                                 "ind26 : code site 18, numéro de carte 837\n"
                                 "Code PIN possible : 12345 (BCD)"},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.typed);
        // Each byte typed over the one before, as a technician corrects a read.
        const QStringList bytes = QString(read.typed).split('.');
        for (int field = 1; field <= bytes.size(); ++field) {
            SelectField(field);
            Type(bytes[field - 1].toStdString());
        }
        EXPECT_EQ(ToolTip(), read.hint);
        EXPECT_EQ(Description(), read.hint);
    }
}

// Without a screen reader, typing writes nothing; the mouse resting on the
// group reads the formats of the frame as it is then.
TEST_F(FittingFormatsHintTest, IsBuiltOnlyWhenSomeoneReadsIt) {
    ToolTipWrites writes;
    Group()->installEventFilter(&writes);
    TypeCardRead("26.0.0.128.235.136.189");
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(ToolTipOnHover(), kWorkedExample);
    SelectField(7);
    Type("188");
    EXPECT_EQ(ToolTipOnHover(), kNone26);
    AttachScreenReader();
    EXPECT_EQ(Description(), kNone26) << "a screen reader that comes later";
    Group()->removeEventFilter(&writes);
}

// Keys that leave the frame as it was (bytes past its 26 bits, the Magnetic
// page, the spinners) do not write the hint again.
TEST_F(FittingFormatsHintTest, IsWrittenOnlyWhenTheFrameChanges) {
    AttachScreenReader();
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
