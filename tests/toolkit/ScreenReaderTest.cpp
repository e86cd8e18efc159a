// What a screen reader is told about controls: decoration and hidden-away
// controls say nothing, spinner arrows have names.
#include "support/ModalBoxes.h"
#include "toolkit/Bevel.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Shape.h"
#include "toolkit/UpDown.h"
#include "toolkit/qt/QtAccess.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// Asks Qt's accessibility layer what it reports for a widget and reduces the answer to three
// facts: whether it is showing, whether it can take the focus, and its name. The tests compare
// these facts for controls hidden on request, for decoration, for an ordinary label and for
// spinner arrows. Where showing matters, the form must be shown before asking, since widgets of an
// unshown form are reported as invisible anyway.
struct Spoken {
    bool showing;
    bool focusable;
    std::string name;
};

Spoken WhatAReaderHears(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) {
        // A widget without any interface counts as silent, the same as one that is invisible and
        // has no name.
        return {false, false, {}};
    }
    const QAccessible::State state = accessible->state();
    return {!state.invisible, static_cast<bool>(state.focusable),
            accessible->text(QAccessible::Name).toStdString()};
}

class ScreenReaderTest : public testsupport::GuiTest {
protected:
    void SetUp() override { form.SetClientSize(250, 100); }
    TForm form;
};

TEST_F(ScreenReaderTest, HiddenControlsSayNothingWhateverTheyShow) {
    auto* label = form.Create<TLabel>("Label9", form);
    label->SetCaption(".    .   .");
    auto* box = form.Create<TCheckBox>("chkParityBits", form);
    box->SetCaption("Ignorer les bits de parité");
    auto* heard = form.Create<TLabel>("Label3", form);
    heard->SetCaption("Code système");
    // Interfaces made before the controls are hidden away must not linger.
    for (TControl* control : std::initializer_list<TControl*>{label, box, heard}) {
        // Asking for an interface makes Qt create and cache it, so hiding the control afterwards
        // has to deal with one that already exists.
        ASSERT_NE(QAccessible::queryAccessibleInterface(Widget(*control)), nullptr);
    }
    label->HideFromScreenReaders();
    box->HideFromScreenReaders();
    // The shape and the bevel get no call to HideFromScreenReaders: decoration must be silent by
    // itself.
    auto* bar = form.Create<TShape>("Shape1", form);
    auto* line = form.Create<TBevel>("Bevel1", form);
    form.Show();

    for (TControl* silent : std::initializer_list<TControl*>{label, box, bar, line}) {
        const Spoken spoken = WhatAReaderHears(Widget(*silent));
        EXPECT_FALSE(spoken.showing) << silent->Name();
        EXPECT_FALSE(spoken.focusable) << silent->Name();
        EXPECT_EQ(spoken.name, "") << silent->Name();
    }
    const Spoken spoken = WhatAReaderHears(Widget(*heard));
    // The counter-check: this label was left alone, so it proves that the silence of the others
    // does not come from the form being hidden.
    EXPECT_TRUE(spoken.showing);
    EXPECT_EQ(spoken.name, "Code système");
}

TEST_F(ScreenReaderTest, SpinnerArrowsHaveFrenchNamesTheFormCanChange) {
    auto* spinner = form.Create<TUpDown>("UpDown1", form);
    EXPECT_EQ(WhatAReaderHears(UpButton(*spinner)).name, "Augmenter");
    EXPECT_EQ(WhatAReaderHears(DownButton(*spinner)).name, "Diminuer");
    // Both arrows have already been asked for their names, so the new ones must also reach
    // interfaces that exist by now.
    spinner->SetArrowNames("Plus de bits", "Moins de bits");
    EXPECT_EQ(WhatAReaderHears(UpButton(*spinner)).name, "Plus de bits");
    EXPECT_EQ(WhatAReaderHears(DownButton(*spinner)).name, "Moins de bits");
}

} // namespace
