// A failure in a handler is shown once in the application's error box, and
// the code that raised the notification carries on.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace toolkit;
using testsupport::AnswerNextBox;
using testsupport::BoxAnswer;

namespace {

using DeliveryTest = testsupport::GuiTest;

// One way of failing inside a handler: `fail` runs in the check box's click handler and `shown` is
// the exact text the error box must then carry. `name` becomes part of the test's name, so it has
// to be unique and free of spaces and punctuation.
struct FailureCase {
    const char* name;
    std::function<void()> fail;
    std::string shown;
};

class ErrorBoxTest : public testsupport::GuiTest,
                     public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ErrorBoxTest, ShowsTheMessageUnderTheApplicationTitle) {
    TForm form;
    auto* check = form.Create<TCheckBox>("CheckBox1", form);
    check->OnClick = [](TComponent*) { GetParam().fail(); };
    // The answer is arranged before the failure, because the box appears and is answered while
    // SetChecked is still running.
    const auto box = AnswerNextBox(BoxAnswer::ClickOk);
    check->SetChecked(true);
    // Fatal on purpose: the box's other fields mean something only if it was shown.
    ASSERT_TRUE(box->Shown);
    EXPECT_EQ(box->Caption, "TarvelWiegand");
    EXPECT_EQ(box->Text, GetParam().shown);
    EXPECT_EQ(box->Icon, TMsgIcon::Error);
    EXPECT_EQ(box->Buttons, std::vector<std::string>{"OK"});
}

[[noreturn]] void Throw(const char* message) {
    throw std::runtime_error(message);
}

// The cases fix when a full stop is added. A message ending in a letter or a slash gets one; a
// message ending in a full stop, an exclamation mark or a closing bracket stays as it is, and so
// does an empty one. "Donnée" alone would not do for the accented case: "erronée" also ends in a
// plain e, after the accented letter. The thrown int carries no message, so a fixed text stands in
// for it.
INSTANTIATE_TEST_SUITE_P(
    FullStop, ErrorBoxTest,
    ::testing::Values(
        FailureCase{"Appended", [] { Throw("'' n'est pas une valeur entière correcte"); },
                    "'' n'est pas une valeur entière correcte."},
        FailureCase{"AlreadyThere", [] { Throw("Fin."); }, "Fin."},
        FailureCase{"AfterCharacterBeforeFullStop", [] { Throw("Attention !"); }, "Attention !"},
        FailureCase{"AfterClosingBracket", [] { Throw("(ignoré)"); }, "(ignoré)"},
        FailureCase{"AfterSlash", [] { Throw("a/"); }, "a/."},
        FailureCase{"AfterAccentedLetter", [] { Throw("Donnée erronée"); }, "Donnée erronée."},
        FailureCase{"EmptyMessage", [] { Throw(""); }, ""},
        FailureCase{"NotAStandardException", [] { throw 42; }, "Exception inconnue."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryTest, AFailureInANestedChangeIsShownOnceAndTheOuterHandlerCarriesOn) {
    TForm form;
    auto* typedInto = form.Create<TEdit>("edCD1", form);
    auto* failing = form.Create<TEdit>("Edit1", form);
    auto* last = form.Create<TEdit>("Edit2", form);
    typedInto->OnChange = [&](TComponent*) {
        failing->SetText(typedInto->Text());
        last->SetText("reached");
    };
    failing->OnChange = [](TComponent*) { Throw("'x' n'est pas une valeur entière correcte"); };
    ASSERT_TRUE(testsupport::ShowActive(form));
    typedInto->SetFocus();

    const auto box = AnswerNextBox(BoxAnswer::ClickOk);
    // The key makes the first field "x", and its handler copies that into the failing field, whose
    // own handler throws. The failure ends in the error box instead of leaving SetText, so the
    // outer handler goes on to its next line and writes "reached".
    QTest::keyClick(LineEdit(*typedInto), Qt::Key_X);

    EXPECT_TRUE(box->Shown);
    EXPECT_EQ(box->Text, "'x' n'est pas une valeur entière correcte.");
    EXPECT_EQ(failing->Text(), "x") << "what was written before the failure stays";
    EXPECT_EQ(last->Text(), "reached");
    // One answer was queued, and the one box used it up.
    EXPECT_EQ(testsupport::UnusedAnswers(), 0u);
}

// Qt must never see an exception, even one thrown outside any notification.
class ThrowsOnUserEvent : public QObject {
public:
    // Throws for a single event type and hands the others to QObject, so the receiver otherwise
    // behaves normally.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            Throw("Défaillance interne");
        }
        return QObject::event(event);
    }
};

TEST_F(DeliveryTest, AnExceptionOutsideAnyHandlerIsCaughtBeforeItReachesQt) {
    ThrowsOnUserEvent receiver;
    QEvent event(QEvent::User);
    const auto box = AnswerNextBox(BoxAnswer::Enter);
    // sendEvent delivers synchronously and does not take ownership. The event can therefore live
    // on the stack, and the box's result can be read on the next line.
    QCoreApplication::sendEvent(&receiver, &event);
    EXPECT_TRUE(box->Shown);
    EXPECT_EQ(box->Text, "Défaillance interne.");
}

TEST(Application, TitleNamesTheProgramButNotItsWindows) {
    ASSERT_NE(TApplication::Instance(), nullptr);
    EXPECT_EQ(TApplication::Instance()->Title(), "TarvelWiegand");
    EXPECT_EQ(QCoreApplication::applicationName(), "TarvelWiegand");
}

TEST(Application, ArgumentsAreKeptAsGiven) {
    TApplication& application = *TApplication::Instance();
    std::vector<std::string> original;
    // ParamCount leaves out the program name at index 0, so the loop includes the count itself:
    // with two arguments it reads 0, 1 and 2.
    for (int i = 0; i <= application.ParamCount(); ++i) {
        original.push_back(application.ParamStr(i));
    }
    const std::string program = application.ParamStr(0);
    EXPECT_FALSE(program.empty());

    application.SetArguments({program, "/d", "-D"});
    EXPECT_EQ(application.ParamCount(), 2);
    EXPECT_EQ(application.ParamStr(1), "/d");
    EXPECT_EQ(application.ParamStr(2), "-D");
    // An index past the last argument, or below zero, gives an empty string rather than an error.
    EXPECT_EQ(application.ParamStr(3), "");
    EXPECT_EQ(application.ParamStr(-1), "");

    // The application object is shared with the other tests in the process, so the arguments are
    // put back.
    application.SetArguments(original);
}

} // namespace
