// A Tab key press injected while a key is handled moves the focus after that
// key, as if the user had pressed Tab next: forward, backward with Shift, not
// at all with Ctrl or Alt.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/WindowFunctions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace toolkit;

namespace {

struct InjectionCase {
    const char* name;
    Qt::KeyboardModifiers held;
    int focusAfter; // index of the field that has the focus afterwards
};

class TabInjectionTest : public testsupport::GuiTest,
                         public ::testing::WithParamInterface<InjectionCase> {
protected:
    void SetUp() override {
        form.SetClientSize(250, 100);
        form.SetKeyPreview(true);
        for (const char* name : {"edCD1", "edCD2", "edCD3"}) {
            auto* field = form.Create<TEdit>(name, form);
            field->SetBounds(16 + 32 * static_cast<int>(fields.size()), 10, 25, 21);
            field->SetText("0");
            fields.push_back(field);
        }
        form.SetTabOrder({fields[0], fields[1], fields[2]});
        // The full stop moves on, whatever modifiers are held with it.
        form.OnKeyDown = [](TComponent*, int& key, TShiftState) {
            if (key == Qt::Key_Period) {
                InjectTabKeyPress();
            }
        };
        ASSERT_TRUE(testsupport::ShowActive(form));
        fields[1]->SetFocus();
        ASSERT_TRUE(fields[1]->Focused());
    }

    TForm form;
    std::vector<TEdit*> fields;
};

TEST_P(TabInjectionTest, MovesTheFocusAfterTheCurrentKey) {
    QTest::keyClick(fields[1]->LineEdit(), Qt::Key_Period, GetParam().held);
    EXPECT_TRUE(fields[1]->Focused()) << "still where it was while the key is handled";
    QCoreApplication::processEvents();
    TEdit* focused = fields[static_cast<std::size_t>(GetParam().focusAfter)];
    EXPECT_TRUE(focused->Focused());
    if (focused != fields[1]) {
        EXPECT_EQ(focused->LineEdit()->selectedText(), "0") << "entered as by the Tab key";
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, TabInjectionTest,
                         ::testing::Values(InjectionCase{"None", Qt::NoModifier, 2},
                                           InjectionCase{"Shift", Qt::ShiftModifier, 0},
                                           InjectionCase{"Ctrl", Qt::ControlModifier, 1},
                                           InjectionCase{"Alt", Qt::AltModifier, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
