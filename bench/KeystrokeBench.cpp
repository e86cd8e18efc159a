// One keystroke through the whole refresh, and one spinner click, on the real
// window; and the resident memory after many keystrokes.
#include "toolkit/qt/QtAccess.h"
#include "ui/MainUnit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

struct ShownWindow {
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();

    ShownWindow() {
        form->DoCreate();
        form->Show();
        if (!QTest::qWaitForWindowExposed(Widget(*form))) {
            throw std::runtime_error("the window was never exposed");
        }
        QLineEdit* first = LineEdit(*form->edCD1);
        first->setFocus();
        first->selectAll();
        // One key at a time: each full stop queues the Tab that moves on.
        for (const char key : std::string_view("26.0.0.128.235.136.189")) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
        }
        if (form->edSC->Text() != "1969") {
            throw std::runtime_error("the card read was not decoded");
        }
    }
};

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Each iteration types two characters into edCD1: backspace (26 becomes 2) and
// 6 (back to 26); both run the whole refresh of the Proximity page. With
// repaint, the events those keystrokes leave (repaints of the changed fields)
// are processed too, as the message loop does between keystrokes.
void TypeIntoFrameLength(benchmark::State& state, bool withRepaint) {
    ShownWindow window;
    QLineEdit* field = LineEdit(*window.form->edCD1);
    field->setFocus();
    field->end(false);
    for (auto _ : state) {
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_6);
        if (withRepaint) {
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(2 * state.iterations());
    if (window.form->edSC->Text() != "1969") {
        state.SkipWithError("the refresh did not decode the frame");
    }
}

void BM_TypedCharacterInFrameLength(benchmark::State& state) {
    TypeIntoFrameLength(state, false);
}
BENCHMARK(BM_TypedCharacterInFrameLength)->Unit(benchmark::kMicrosecond);

void BM_TypedCharacterInFrameLengthWithRepaint(benchmark::State& state) {
    TypeIntoFrameLength(state, true);
}
BENCHMARK(BM_TypedCharacterInFrameLengthWithRepaint)->Unit(benchmark::kMicrosecond);

// The same with a screen reader attached: the Wiegand group's description, the
// formats the frame fits, is rebuilt after every keystroke's repaint.
void BM_TypedCharacterInFrameLengthWithScreenReader(benchmark::State& state) {
    QAccessible::setActive(true);
    TypeIntoFrameLength(state, true);
    QAccessible::setActive(false);
}
BENCHMARK(BM_TypedCharacterInFrameLengthWithScreenReader)->Unit(benchmark::kMicrosecond);

// A bare Qt window doing the visible work of the same keystroke, without the
// control layer or the decoding: the field, its binary view, the group's
// caption, the two bit counts and the two decoded values.
void BM_BareQtTypedCharacterWithRepaint(benchmark::State& state) {
    QWidget window;
    window.setFixedSize(250, 272);
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    window.setFont(font);
    auto* group = new QGroupBox("Wiegand (26 bits)", &window);
    group->setGeometry(5, 52, 233, 149);
    std::vector<QLineEdit*> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(new QLineEdit("0", group));
        shown.back()->setGeometry(8 + i * 55, 36, 41, 21);
    }
    auto* field = new QLineEdit("26", &window);
    field->setGeometry(4, 218, 25, 21);
    auto* binary = new QLineEdit(&window);
    binary->setGeometry(4, 244, 25, 21);
    QObject::connect(field, &QLineEdit::textChanged, [&](const QString& text) {
        const int bits = text.toInt();
        binary->setText(QString::number(bits, 2).rightJustified(8, '0'));
        group->setTitle(QString("Wiegand (%1 bits)").arg(bits));
        const int half = bits > 2 ? (bits - 2) / 2 : 0;
        shown[0]->setText(QString::number(half));
        shown[1]->setText(QString::number(half));
        shown[2]->setText(QString::number(bits * 37 % 1000));
        shown[3]->setText(QString::number(bits * 101 % 10000));
    });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    field->setFocus();
    field->end(false);
    for (auto _ : state) {
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_6);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_BareQtTypedCharacterWithRepaint)->Unit(benchmark::kMicrosecond);

// Each iteration clicks UpDown1 down (12/12 to 11/13) and up again.
void BM_SpinnerClick(benchmark::State& state) {
    ShownWindow window;
    QAbstractButton* down = DownButton(*window.form->UpDown1);
    QAbstractButton* up = UpButton(*window.form->UpDown1);
    for (auto _ : state) {
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_SpinnerClick)->Unit(benchmark::kMicrosecond);

// Resident memory before and after 100 000 keystrokes in one window.
void BM_MemoryOverManyKeystrokes(benchmark::State& state) {
    ShownWindow window;
    QLineEdit* field = LineEdit(*window.form->edCD1);
    field->setFocus();
    field->end(false);
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        before = ResidentKiB();
        for (int i = 0; i < 50000; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_6);
            QCoreApplication::processEvents();
        }
        after = ResidentKiB();
    }
    state.counters["rss_before_KiB"] = static_cast<double>(before);
    state.counters["rss_after_KiB"] = static_cast<double>(after);
}
BENCHMARK(BM_MemoryOverManyKeystrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
