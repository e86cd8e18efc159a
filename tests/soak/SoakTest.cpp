// A long seeded random soak of the real main window, offscreen. One user action
// at a time goes in through real key and mouse events (keys, pastes, clicks,
// spinner arrows, page tabs, "Toujours visible"), and every modal box is
// answered at random as a user would answer it. Checked throughout: nothing
// crashes or reaches Qt's event loop, only the two boxes the window can show
// ever appear, every refresh that completed left the binary views in step with
// the raw bytes, and memory stays flat.
//
// TW_SOAK_ACTIONS (default 3000) and TW_SOAK_SEED choose the run. A failure stops
// the run and prints the seed, the failing action and the actions before it, so
// that the run can be replayed. TW_SOAK_TRACE=1 prints every action once done,
// for a crash, which leaves no report: the crash came with the action after the
// last line printed.
#include "decoding/frames/BinaryText.h"
#include "decoding/frames/MagneticTrack.h"
#include "support/ModalBoxes.h"
#include "support/OffscreenApplication.h"
#include "toolkit/qt/QtAccess.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using testsupport::BoxAnswer;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long kDefaultActions = 3000;
constexpr long kWarmUpActions = 500;
constexpr double kRssGrowthLimitMb = 30.0;
constexpr std::size_t kRecentActions = 20;

// AddressSanitizer holds freed memory back in its quarantine (256 MB by
// default), so there the resident size grows without any leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTellsLeaks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeTellsLeaks = false;
#else
constexpr bool kResidentSizeTellsLeaks = true;
#endif
#else
constexpr bool kResidentSizeTellsLeaks = true;
#endif

const std::string kApplicationTitle = "TarvelWiegand";
const std::string kRangeCaption = "Erreur";
const std::string kRangeMessage = "La valeur doit être inférieure à 256.";

std::string ConversionMessage(const std::string& text) {
    return "'" + text + "' n'est pas une valeur entière correcte.";
}

// The last actions, kept where the terminate handler can print them too.
std::deque<std::string> recentActions;

void PrintRecentActions() {
    std::fprintf(stderr, "[soak] last actions:\n");
    for (const std::string& line : recentActions) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
}

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : fallback;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// An exception that escapes everything ends the program here, with the actions
// that led to it.
[[noreturn]] void TerminateLoudly() {
    std::fprintf(stderr, "[soak] std::terminate called");
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::fprintf(stderr, ": uncaught %s", e.what());
        } catch (...) {
            std::fprintf(stderr, ": uncaught exception of unknown type");
        }
    }
    std::fprintf(stderr, "\n");
    PrintRecentActions();
    std::abort();
}

// Qt's own notices about the offscreen platform and the environment, not about
// how the window uses Qt.
bool IsBenign(const QString& message) {
    static const char* const benign[] = {"XDG_RUNTIME_DIR", "propagateSizeHints",
                                         "This plugin does not support"};
    for (const char* part : benign) {
        if (message.contains(QLatin1String(part))) {
            return true;
        }
    }
    return false;
}

// Critical and fatal messages, and warnings (Qt's way of reporting misuse),
// fail the test.
void FailOnQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || (type == QtWarningMsg && IsBenign(message))) {
        return;
    }
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "[soak] Qt message (type %d): %s\n", static_cast<int>(type),
                 text.constData());
    if (type == QtFatalMsg) {
        PrintRecentActions();
        std::abort();
    }
    ADD_FAILURE() << "Qt message: " << text.constData();
}

const char* NameOf(BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::ClickOk:
        return "OK clicked";
    case BoxAnswer::Enter:
        return "Enter";
    case BoxAnswer::Space:
        return "Space";
    case BoxAnswer::Escape:
        return "Escape";
    case BoxAnswer::Close:
        return "closed";
    }
    return "?";
}

std::string Shortened(const std::string& text) {
    constexpr std::size_t limit = 60;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

} // namespace

class SoakTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Soak();

private:
    struct Action {
        const char* name;
        int weight;
        // What was done, for the log; nothing when the action cannot be done
        // right now (its control lies on the page not shown).
        std::optional<std::string> (SoakTest::*run)();
    };

    struct Box {
        testsupport::SeenBox seen;
        std::vector<std::string> fieldTexts; // raw-byte and count fields as it appeared
        BoxAnswer answer;
    };

    static const std::vector<Action>& Actions();
    const Action& DoRandomAction(std::string& done);

    // Random choices, all from the one seeded generator so that a run replays.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    const Action& PickAction();

    // The user's actions.
    std::optional<std::string> TypeDigit();
    std::optional<std::string> TypeLetter();
    std::optional<std::string> TypeFullStop();
    std::optional<std::string> TypeFullStopWithShift();
    std::optional<std::string> PressBackspace();
    std::optional<std::string> PressDelete();
    std::optional<std::string> PressClipboardOrUndoShortcut();
    std::optional<std::string> PressHomeOrEnd();
    std::optional<std::string> PressLeftOrRight();
    std::optional<std::string> PressUpOrDown();
    std::optional<std::string> PasteRandomText();
    std::optional<std::string> PressTab();
    std::optional<std::string> PressShiftTab();
    std::optional<std::string> ClickRawByteField();
    std::optional<std::string> ClickSpinnerArrow();
    std::optional<std::string> StepCountFieldWithArrowKey();
    std::optional<std::string> ClickPageTab();
    std::optional<std::string> ToggleAlwaysOnTop();
    std::string PressIn(const char* what, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // Boxes.
    void WatchForBoxes();
    void AnswerBoxIfAny();
    std::string WhatIsWrongWith(const Box& box) const;

    // Between and after actions.
    void MakeWindowUsable();
    void Settle();
    void CheckAction(const std::vector<std::string>& rawBefore, bool windowClosed);
    void CheckViewsFollowRawBytes();
    std::string LogLine(const std::string& done, const std::vector<std::string>& rawBefore);
    void Remember(std::string line);
    void ReportFailure() const;
    void PrintSummary() const;
    void CheckMemoryStayedFlat(double rssAtStart, long warmUp, double rssAfterWarmUp,
                               double seconds) const;

    std::vector<std::string> RawTexts() const;
    std::vector<std::string> FieldTexts() const;
    std::string FocusName() const;
    std::string StateSummary() const;

    std::uint64_t seed_ = kDefaultSeed;
    long actions_ = kDefaultActions;
    long index_ = 0;
    bool trace_ = false;
    std::mt19937_64 rng_;
    QTimer boxTimer_;
    bool answering_ = false;
    QPointer<QWidget> lastAnswered_;
    std::vector<Box> boxes_; // those of the current action
    long refreshesChecked_ = 0;
    long recreatedWindows_ = 0;
    long reactivations_ = 0;
    std::map<std::string, long> actionCounts_;
    std::map<std::string, long> boxCounts_;
};

void SoakTest::SetUp() {
    MainWindowTest::SetUp();
    seed_ = EnvironmentNumber("TW_SOAK_SEED", kDefaultSeed);
    actions_ = static_cast<long>(EnvironmentNumber("TW_SOAK_ACTIONS", kDefaultActions));
    trace_ = EnvironmentNumber("TW_SOAK_TRACE", 0) != 0;
    rng_.seed(seed_);
    recentActions.clear();
    WatchForBoxes();
}

void SoakTest::TearDown() {
    boxTimer_.stop();
    MainWindowTest::TearDown();
}

// One table: what the user does, and how often against the others.
const std::vector<SoakTest::Action>& SoakTest::Actions() {
    static const std::vector<Action> actions = {
        {"digit", 30, &SoakTest::TypeDigit},
        {"letter", 2, &SoakTest::TypeLetter},
        {"full stop", 10, &SoakTest::TypeFullStop},
        {"Shift+full stop", 1, &SoakTest::TypeFullStopWithShift},
        {"Backspace", 3, &SoakTest::PressBackspace},
        {"Delete", 2, &SoakTest::PressDelete},
        {"Ctrl+C/V/X/Z", 2, &SoakTest::PressClipboardOrUndoShortcut},
        {"Home/End", 4, &SoakTest::PressHomeOrEnd},
        {"Left/Right", 2, &SoakTest::PressLeftOrRight},
        {"Up/Down", 1, &SoakTest::PressUpOrDown},
        {"paste", 4, &SoakTest::PasteRandomText},
        {"Tab", 6, &SoakTest::PressTab},
        {"Shift+Tab", 3, &SoakTest::PressShiftTab},
        {"click raw-byte field", 5, &SoakTest::ClickRawByteField},
        {"spinner arrow", 5, &SoakTest::ClickSpinnerArrow},
        {"count field arrow key", 3, &SoakTest::StepCountFieldWithArrowKey},
        {"page tab", 3, &SoakTest::ClickPageTab},
        {"Toujours visible", 1, &SoakTest::ToggleAlwaysOnTop},
    };
    return actions;
}

const SoakTest::Action& SoakTest::PickAction() {
    int total = 0;
    for (const Action& action : Actions()) {
        total += action.weight;
    }
    int ticket = Below(total);
    for (const Action& action : Actions()) {
        ticket -= action.weight;
        if (ticket < 0) {
            return action;
        }
    }
    return Actions().back();
}

// Picks again while the action picked cannot be done now.
const SoakTest::Action& SoakTest::DoRandomAction(std::string& done) {
    for (;;) {
        const Action& action = PickAction();
        // Named beforehand, so that a crash during the action still shows it.
        recentActions.push_back("#" + std::to_string(index_) + " " + action.name + " (under way)");
        const std::optional<std::string> what = (this->*action.run)();
        recentActions.pop_back();
        if (what) {
            done = *what;
            return action;
        }
    }
}

// ---- The user's actions -----------------------------------------------------

std::string SoakTest::PressIn(const char* what, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const std::string target = FocusName();
    Press(key, modifiers);
    return std::string(what) + " in " + target;
}

// Bytes go up to 255, so half the digits are 0 to 2: random digits alone would
// make most three-digit bytes too large, and few refreshes would complete.
std::optional<std::string> SoakTest::TypeDigit() {
    const std::string digit(1, static_cast<char>('0' + (OneIn(2) ? Below(3) : Below(10))));
    const std::string target = FocusName();
    Type(digit);
    return "type " + digit + " in " + target;
}

std::optional<std::string> SoakTest::TypeLetter() {
    // Hexadecimal digits and prefixes among them, which a paste could turn
    // into numbers but typing must not.
    static constexpr std::string_view letters = "abcdefxzABCDEFXZ";
    const std::string letter(1, letters[static_cast<std::size_t>(Below(letters.size()))]);
    const std::string target = FocusName();
    Type(letter);
    return "type " + letter + " in " + target;
}

std::optional<std::string> SoakTest::TypeFullStop() {
    return PressIn("full stop", Qt::Key_Period);
}

// Shift held turns the injected Tab round.
std::optional<std::string> SoakTest::TypeFullStopWithShift() {
    return PressIn("Shift+full stop", Qt::Key_Period, Qt::ShiftModifier);
}

std::optional<std::string> SoakTest::PressBackspace() {
    return PressIn("Backspace", Qt::Key_Backspace);
}

std::optional<std::string> SoakTest::PressDelete() {
    return PressIn("Delete", Qt::Key_Delete);
}

std::optional<std::string> SoakTest::PressClipboardOrUndoShortcut() {
    static constexpr std::array<std::pair<Qt::Key, const char*>, 4> shortcuts = {
        {{Qt::Key_C, "Ctrl+C"},
         {Qt::Key_V, "Ctrl+V"},
         {Qt::Key_X, "Ctrl+X"},
         {Qt::Key_Z, "Ctrl+Z"}}};
    const auto& [key, name] = shortcuts[static_cast<std::size_t>(Below(shortcuts.size()))];
    return PressIn(name, key, Qt::ControlModifier);
}

std::optional<std::string> SoakTest::PressHomeOrEnd() {
    const bool home = OneIn(2);
    const bool shift = OneIn(2);
    const char* name = home ? (shift ? "Shift+Home" : "Home") : (shift ? "Shift+End" : "End");
    return PressIn(name, home ? Qt::Key_Home : Qt::Key_End,
                   shift ? Qt::ShiftModifier : Qt::NoModifier);
}

// Moves the cursor in a field; on the tab row it switches pages.
std::optional<std::string> SoakTest::PressLeftOrRight() {
    const bool left = OneIn(2);
    return PressIn(left ? "Left" : "Right", left ? Qt::Key_Left : Qt::Key_Right);
}

// Steps a spinner where the focus is in a count field, does nothing elsewhere.
std::optional<std::string> SoakTest::PressUpOrDown() {
    const bool up = OneIn(2);
    return PressIn(up ? "Up" : "Down", up ? Qt::Key_Up : Qt::Key_Down);
}

// Short texts of the pieces a paste can bring: blanks, signs, hexadecimal
// prefixes and digits, characters outside ASCII. Digits come most often, so
// that many pastes are numbers in one of the forms the parse accepts. Longer
// than three characters, a paste is refused whole by the raw-byte fields.
std::optional<std::string> SoakTest::PasteRandomText() {
    static constexpr std::array<std::string_view, 24> pieces = {
        " ", "+", "-", "$", "x", "X", "0x", "F", "a", "é", "€", "0",
        "0", "1", "1", "2", "2", "3", "4",  "5", "6", "7", "8", "9"};
    std::string text;
    for (int n = Below(5); n > 0; --n) {
        text += pieces[static_cast<std::size_t>(Below(pieces.size()))];
    }
    const std::string target = FocusName();
    Paste(text);
    return "paste '" + text + "' in " + target;
}

std::optional<std::string> SoakTest::PressTab() {
    return PressIn("Tab", Qt::Key_Tab);
}

std::optional<std::string> SoakTest::PressShiftTab() {
    return PressIn("Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier);
}

// A click puts the cursor where it lands and selects nothing.
std::optional<std::string> SoakTest::ClickRawByteField() {
    const int index = 1 + Below(7);
    QLineEdit* field = Field(index);
    const QPoint at(1 + Below(field->width() - 2), 1 + Below(field->height() - 2));
    Click(field, at);
    return "click edCD" + std::to_string(index) + " at x " + std::to_string(at.x());
}

std::optional<std::string> SoakTest::ClickSpinnerArrow() {
    const bool first = OneIn(2);
    toolkit::TUpDown* spinner = first ? form->UpDown1 : form->UpDown2;
    if (!Widget(*spinner)->isVisible()) {
        return std::nullopt;
    }
    const bool up = OneIn(2);
    ClickSpinner(spinner, up);
    return std::string(first ? "UpDown1" : "UpDown2") + (up ? " up arrow" : " down arrow");
}

std::optional<std::string> SoakTest::StepCountFieldWithArrowKey() {
    const bool first = OneIn(2);
    toolkit::TEdit* field = first ? form->edNBSC : form->edNBID;
    if (!Widget(*field)->isVisible()) {
        return std::nullopt;
    }
    const bool up = OneIn(2);
    Click(Widget(*field));
    Press(up ? Qt::Key_Up : Qt::Key_Down);
    return std::string("click ") + (first ? "edNBSC" : "edNBID") + ", then " + (up ? "Up" : "Down");
}

std::optional<std::string> SoakTest::ClickPageTab() {
    const int page = Below(2);
    ShowPage(page);
    return page == 0 ? "click tab Proximité" : "click tab Magnétique";
}

std::optional<std::string> SoakTest::ToggleAlwaysOnTop() {
    Click(Widget(*form->chkAlwaysOnTop));
    return form->chkAlwaysOnTop->Checked() ? "Toujours visible on" : "Toujours visible off";
}

// ---- Boxes ------------------------------------------------------------------

// A box runs its own event loop, inside which this timer keeps firing. Which
// action opens a box, and how many (a spinner click can open two), is not known
// in advance, so every box is answered when it is seen.
void SoakTest::WatchForBoxes() {
    boxTimer_.setInterval(2);
    QObject::connect(&boxTimer_, &QTimer::timeout, [this] { AnswerBoxIfAny(); });
    boxTimer_.start();
}

void SoakTest::AnswerBoxIfAny() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || answering_) {
        return;
    }
    if (box == lastAnswered_.data()) {
        ADD_FAILURE() << "a box stayed open after it was answered with "
                      << NameOf(boxes_.empty() ? BoxAnswer::Close : boxes_.back().answer);
        box->hide(); // ends its event loop, so that the soak goes on
        return;
    }
    answering_ = true;
    static constexpr std::array<BoxAnswer, 5> answers = {BoxAnswer::ClickOk, BoxAnswer::Enter,
                                                         BoxAnswer::Space, BoxAnswer::Escape,
                                                         BoxAnswer::Close};
    const BoxAnswer answer = answers[static_cast<std::size_t>(Below(answers.size()))];
    boxes_.push_back({testsupport::DescribeBox(*box), FieldTexts(), answer});
    lastAnswered_ = box;
    testsupport::AnswerBox(*box, answer);
    answering_ = false;
}

// Empty when the box is one of the two the window may show: a conversion
// failure naming a text that a field held as the box appeared (or no text), or
// the range error.
std::string SoakTest::WhatIsWrongWith(const Box& box) const {
    const testsupport::SeenBox& seen = box.seen;
    if (seen.Icon != toolkit::TMsgIcon::Error || seen.Buttons != std::vector<std::string>{"OK"}) {
        return "not an error box with one OK button";
    }
    if (seen.Caption == kRangeCaption && seen.Text == kRangeMessage) {
        return {};
    }
    if (seen.Caption == kApplicationTitle) {
        if (seen.Text == ConversionMessage("")) {
            return {};
        }
        for (const std::string& text : box.fieldTexts) {
            if (seen.Text == ConversionMessage(text)) {
                return {};
            }
        }
    }
    return "unexpected box";
}

// ---- Between and after actions ----------------------------------------------

// A closed window is made anew, and one that lost the activation (to a box
// that went) is activated again, as the user would click on it.
void SoakTest::MakeWindowUsable() {
    if (!Widget(*form)->isVisible()) {
        ++recreatedWindows_;
        Remember("(window closed: made anew)");
        Restart({});
    }
    if (QApplication::activeWindow() != Widget(*form)) {
        ++reactivations_;
        Widget(*form)->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Widget(*form))) << "the window is not active";
    }
}

// Lets queued events (the Tab a full stop injects, deferred deletions) be
// handled before the action is judged.
void SoakTest::Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void SoakTest::CheckAction(const std::vector<std::string>& rawBefore, bool windowClosed) {
    for (const Box& box : boxes_) {
        const std::string wrong = WhatIsWrongWith(box);
        EXPECT_TRUE(wrong.empty()) << wrong << ": caption \"" << box.seen.Caption << "\", text \""
                                   << box.seen.Text << "\"";
    }
    if (windowClosed || !boxes_.empty()) {
        return;
    }
    const std::vector<std::string> rawAfter = RawTexts();
    for (std::size_t i = 0; i < rawAfter.size(); ++i) {
        if (rawAfter[i] != rawBefore[i] && !rawAfter[i].empty()) {
            CheckViewsFollowRawBytes();
            return;
        }
    }
}

// A refresh that met no failure and no range error converted all seven bytes
// into their views; on the Magnetic page it also rebuilt the track content.
void SoakTest::CheckViewsFollowRawBytes() {
    ++refreshesChecked_;
    const std::vector<std::string> raw = RawTexts();
    const std::vector<std::string> views = BinaryViews();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        try {
            EXPECT_EQ(views[i], decoding::DecToBin(raw[i]))
                << "Edit" << i + 1 << " does not show edCD" << i + 1 << " = '" << raw[i] << "'";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "edCD" << i + 1 << " holds '" << raw[i]
                          << "', which no refresh can convert, yet no box appeared: " << e.what();
        }
    }
    if (form->PageControl1->ActivePageIndex() == 1) {
        std::array<std::string_view, 7> viewTexts;
        std::copy(views.begin(), views.end(), viewTexts.begin());
        EXPECT_EQ(form->edMagContent->Text(), decoding::TrackContent(viewTexts))
            << "the track content does not follow the binary views";
    }
}

// What was done, the raw-byte texts it changed and the boxes it opened; the
// boxes are counted for the summary too.
std::string SoakTest::LogLine(const std::string& done, const std::vector<std::string>& rawBefore) {
    std::string line = "#" + std::to_string(index_) + " " + done;
    const std::vector<std::string> rawAfter = RawTexts();
    for (std::size_t i = 0; i < rawAfter.size(); ++i) {
        if (rawAfter[i] != rawBefore[i]) {
            line += " [edCD" + std::to_string(i + 1) + " '" + rawBefore[i] + "' -> '" +
                    rawAfter[i] + "']";
        }
    }
    for (const Box& box : boxes_) {
        line += " | box " + box.seen.Caption + ": " + Shortened(box.seen.Text) + " -> " +
                NameOf(box.answer);
        const bool namesAText =
            box.seen.Caption == kApplicationTitle && box.seen.Text != ConversionMessage("");
        ++boxCounts_[box.seen.Caption + ": " +
                     (namesAText ? ConversionMessage("<text>") : box.seen.Text)];
    }
    return line;
}

void SoakTest::Remember(std::string line) {
    if (trace_) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    recentActions.push_back(std::move(line));
    if (recentActions.size() > kRecentActions) {
        recentActions.pop_front();
    }
}

void SoakTest::ReportFailure() const {
    std::fprintf(stderr,
                 "[soak] FAILED at action #%ld of %ld, seed %llu; replay with TW_SOAK_SEED=%llu "
                 "TW_SOAK_ACTIONS=%ld\n",
                 index_, actions_, static_cast<unsigned long long>(seed_),
                 static_cast<unsigned long long>(seed_), index_ + 1);
    PrintRecentActions();
    std::fprintf(stderr, "[soak] state: %s\n", StateSummary().c_str());
}

void SoakTest::PrintSummary() const {
    std::printf("[soak] actions done:");
    for (const auto& [name, count] : actionCounts_) {
        std::printf(" %s %ld,", name.c_str(), count);
    }
    std::printf("\n[soak] boxes seen:\n");
    for (const auto& [box, count] : boxCounts_) {
        std::printf("  %6ld  %s\n", count, box.c_str());
    }
    std::printf("[soak] refreshes checked %ld; window made anew %ld times, activated again %ld "
                "times\n",
                refreshesChecked_, recreatedWindows_, reactivations_);
}

std::vector<std::string> SoakTest::RawTexts() const {
    std::vector<std::string> texts;
    for (int n = 1; n <= 7; ++n) {
        texts.push_back(Field(n)->text().toStdString());
    }
    return texts;
}

// Every field whose text a conversion failure can name.
std::vector<std::string> SoakTest::FieldTexts() const {
    std::vector<std::string> texts = RawTexts();
    texts.push_back(form->edNBSC->Text());
    texts.push_back(form->edNBID->Text());
    return texts;
}

std::string SoakTest::FocusName() const {
    const QWidget* focus = Focused();
    if (focus == nullptr) {
        return "(nothing)";
    }
    if (qobject_cast<const QTabBar*>(focus) != nullptr) {
        return "tab row";
    }
    return focus->objectName().toStdString();
}

std::string SoakTest::StateSummary() const {
    std::string state = "page " + std::to_string(form->PageControl1->ActivePageIndex()) +
                        ", focus " + FocusName() + ", edCD";
    for (const std::string& text : RawTexts()) {
        state += " '" + text + "'";
    }
    state += ", counts '" + form->edNBSC->Text() + "' '" + form->edNBID->Text() + "', views";
    for (const std::string& view : BinaryViews()) {
        state += " " + view;
    }
    return state + ", " + form->GroupBox1->Caption() + ", system code " + form->edSC->Text() +
           ", card number " + form->edID->Text() + ", track '" + form->edMagContent->Text() + "'";
}

// ---- The soak ---------------------------------------------------------------

void SoakTest::Soak() {
    std::printf("[soak] seed %llu (TW_SOAK_SEED), %ld actions (TW_SOAK_ACTIONS)\n",
                static_cast<unsigned long long>(seed_), actions_);
    const long warmUp = std::min(kWarmUpActions, actions_ / 2);
    const auto start = std::chrono::steady_clock::now();
    const double rssAtStart = ResidentMegabytes();
    double rssAfterWarmUp = rssAtStart;
    for (index_ = 0; index_ < actions_; ++index_) {
        if (index_ == warmUp) {
            rssAfterWarmUp = ResidentMegabytes();
        }
        MakeWindowUsable();
        const std::vector<std::string> rawBefore = RawTexts();
        boxes_.clear();

        std::string done;
        const Action& action = DoRandomAction(done);
        Settle();
        ++actionCounts_[action.name];
        const bool windowClosed = !Widget(*form)->isVisible();
        Remember(LogLine(done, rawBefore));

        CheckAction(rawBefore, windowClosed);
        if (HasFailure()) {
            ReportFailure();
            return;
        }
        if ((index_ + 1) % 10000 == 0) {
            std::printf("[soak] %ld actions, resident %.1f MB\n", index_ + 1, ResidentMegabytes());
            std::fflush(stdout);
        }
    }
    PrintSummary();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CheckMemoryStayedFlat(rssAtStart, warmUp, rssAfterWarmUp, seconds);
}

// The warm-up lets caches, fonts and pools settle; what grows after it grows
// with the actions.
void SoakTest::CheckMemoryStayedFlat(double rssAtStart, long warmUp, double rssAfterWarmUp,
                                     double seconds) const {
    const double rssAtEnd = ResidentMegabytes();
    std::printf("[soak] resident at the start %.1f MB, after %ld warm-up actions %.1f MB, at the "
                "end %.1f MB (growth since the warm-up %.1f MB); %ld actions in %.1f s\n",
                rssAtStart, warmUp, rssAfterWarmUp, rssAtEnd, rssAtEnd - rssAfterWarmUp, actions_,
                seconds);
    if (kResidentSizeTellsLeaks) {
        EXPECT_LT(rssAtEnd - rssAfterWarmUp, kRssGrowthLimitMb) << "resident memory keeps growing";
    } else {
        std::printf("[soak] growth not bounded under AddressSanitizer (its quarantine)\n");
    }
}

TEST_F(SoakTest, RandomUserActionsKeepTheWindowConsistent) {
    Soak();
}

// Our own main rather than the shared one: the soak answers every box itself,
// at random, and judges it afterwards, so the shared watch that fails any
// unexpected box is not started.
int main(int argc, char** argv) {
    std::set_terminate(TerminateLoudly);
    qInstallMessageHandler(FailOnQtMessages);
    testing::InitGoogleTest(&argc, argv);
    const testsupport::OffscreenApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
