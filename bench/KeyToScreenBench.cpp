// From a key press sent through the X server to the window's repaint reaching
// it, for one key typed in the frame-length field: the real window against a
// bare Qt window doing the same visible work. Runs under X only (Xvfb):
// scripts/bench-window-keys runs it, alternated, and says the ratio.
//
// Each measured key is a real X key event (sent to the window through the
// server, read by Qt's X connection like any typed key); the time ends when
// the window has painted the first update after that key and handed it to
// the X server.
#include "toolkit/qt/QtAccess.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr int kKeysPerRun = 150;
constexpr xcb_keysym_t kBackSpace = 0xff08;
constexpr xcb_keysym_t kSix = 0x36;

xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The key code that types `keysym` without modifiers on this server.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, count), nullptr);
    if (mapping == nullptr) {
        throw std::runtime_error("no keyboard mapping");
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && found == 0; ++code) {
        if (keysyms[code * perCode] == keysym) {
            found = static_cast<xcb_keycode_t>(first + code);
        }
    }
    free(mapping);
    if (found == 0) {
        throw std::runtime_error("no key types the keysym");
    }
    return found;
}

void SendKey(xcb_connection_t* connection, xcb_window_t window, xcb_keycode_t code,
             std::uint8_t type) {
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = code;
    event.time = XCB_CURRENT_TIME;
    event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    event.event = window;
    event.same_screen = 1;
    xcb_send_event(connection, 0, window,
                   type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&event));
}

// Times keys typed into `field` until the first repaint of `window` after
// each: the window's update request is handled here, and the clock stops once
// it has painted and flushed.
class KeyToScreen : public QObject {
public:
    KeyToScreen(QWidget* window, QWidget* field) : window_(window), field_(field) {
        connection_ = Connection();
        if (connection_ == nullptr) {
            throw std::runtime_error("not on X: run under Xvfb with QT_QPA_PLATFORM=xcb");
        }
        keys_[0] = KeyCodeOf(connection_, kBackSpace);
        keys_[1] = KeyCodeOf(connection_, kSix);
        window_->installEventFilter(this);
        field_->installEventFilter(this);
    }

    // One key (BackSpace and 6 in turn, so the field goes 26, 2, 26...), in
    // seconds from sending it to its repaint.
    double TypeOneKey() {
        keyArrived_ = painted_ = false;
        const xcb_window_t target = static_cast<xcb_window_t>(window_->winId());
        const xcb_keycode_t code = keys_[next_];
        next_ = 1 - next_;
        clock_.start();
        SendKey(connection_, target, code, XCB_KEY_PRESS);
        SendKey(connection_, target, code, XCB_KEY_RELEASE);
        xcb_flush(connection_);
        while (!painted_) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const double seconds = static_cast<double>(elapsed_) * 1e-9;
        QCoreApplication::processEvents(); // the key release, outside the time
        return seconds;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::KeyPress) {
            keyArrived_ = true;
        } else if (watched == window_ && event->type() == QEvent::UpdateRequest && keyArrived_ &&
                   !painted_) {
            static_cast<QObject*>(window_)->event(event);
            elapsed_ = clock_.nsecsElapsed();
            painted_ = true;
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
    QWidget* field_;
    xcb_connection_t* connection_ = nullptr;
    xcb_keycode_t keys_[2] = {};
    int next_ = 0;
    QElapsedTimer clock_;
    qint64 elapsed_ = 0;
    bool keyArrived_ = false;
    bool painted_ = false;
};

void Settle(QWidget* window, QWidget* field) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        throw std::runtime_error("the window was never exposed");
    }
    // Only keys repaint: no blinking cursor in between.
    QApplication::setCursorFlashTime(0);
    field->setFocus();
    QTest::qWait(50);
}

void Measure(benchmark::State& state, QWidget* window, QWidget* field) {
    KeyToScreen keys(window, field);
    keys.TypeOneKey(); // warm: the first key of a run finds cold caches
    keys.TypeOneKey();
    for (auto _ : state) {
        state.SetIterationTime(keys.TypeOneKey());
    }
}

void BM_KeyToScreenMainWindow(benchmark::State& state) {
    auto form = std::make_unique<TMainForm>();
    form->DoCreate();
    form->Show();
    QLineEdit* first = LineEdit(*form->edCD1);
    Settle(Widget(*form), first);
    // The worked read, each byte typed into its field, the frame length last.
    const std::string_view bytes[] = {"0", "0", "128", "235", "136", "189"};
    toolkit::TEdit* fields[] = {form->edCD2, form->edCD3, form->edCD4,
                                form->edCD5, form->edCD6, form->edCD7};
    for (std::size_t i = 0; i < std::size(bytes); ++i) {
        QLineEdit* edit = LineEdit(*fields[i]);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(bytes[i].data(), bytes[i].size()));
    }
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "26");
    QCoreApplication::processEvents();
    if (form->edSC->Text() != "1969") {
        state.SkipWithError("the card read was not decoded");
        return;
    }
    Measure(state, Widget(*form), first);
}
BENCHMARK(BM_KeyToScreenMainWindow)
    ->Iterations(kKeysPerRun)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same visible work without the control layer or the decoding: the
// field, its binary view, the group's caption, the two bit counts and the two
// decoded values (as the offscreen BM_BareQtTypedCharacterWithRepaint).
void BM_KeyToScreenBareQtWindow(benchmark::State& state) {
    QWidget window;
    window.setFixedSize(250, 233);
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
    field->setGeometry(16, 192, 25, 21);
    auto* binary = new QLineEdit(&window);
    binary->setGeometry(16, 260, 25, 21); // below the window's edge, as the panel is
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
    Settle(&window, field);
    field->end(false);
    Measure(state, &window, field);
}
BENCHMARK(BM_KeyToScreenBareQtWindow)
    ->Iterations(kKeysPerRun)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
