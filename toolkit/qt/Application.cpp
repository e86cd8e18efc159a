#include "toolkit/Application.h"

#include "KeyPressInProgress.h"
#include "PlatformChoice.h"
#include "QtAccess.h"
#include "QtFrench.h"
#include "QtText.h"
#include "StartupGuard.h"
#include "toolkit/Delivery.h"
#include "toolkit/FailureWithoutApplication.h"
#include "toolkit/Form.h"
#include "toolkit/FullStop.h"
#include "toolkit/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>

namespace toolkit {

namespace {

// Qt must never see an exception unwind through its event loop. Every
// notification is already delivered inside a try; this is the last resort
// for anything thrown elsewhere during event processing.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return NotifyGuarded(receiver, event);
        }
        detail::KeyPressInProgress keyPress;
        const bool handled = NotifyGuarded(receiver, event);
        keyPress.PerformInjectedTab();
        return handled;
    }

private:
    bool NotifyGuarded(QObject* receiver, QEvent* event) {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleCurrentException();
            return false;
        }
    }
};

// Ends the message loop when the main form closes, whichever way: the close
// operation, the title-bar button or Alt+F4 all send it a close event.
class QuitOnClose : public QObject {
public:
    explicit QuitOnClose(QObject* mainWindow) : mainWindow_(mainWindow) {
        mainWindow_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == mainWindow_) {
            closed_ = true;
            QCoreApplication::exit(0);
        }
        return false;
    }

    // Closed before the loop started (by its show handler): exit() had no
    // loop to end then.
    bool Closed() const { return closed_; }

private:
    QObject* mainWindow_;
    bool closed_ = false;
};

// The program's file name, as error lines on a terminal start with it.
std::string ProgramName(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return "TarvelWiegand";
    }
    const std::string& path = arguments.front();
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

// Qt reads options of its own from the command line it is given (-reverse,
// -style, -platform, -qwindowgeometry …) and would let them change the window.
// It is given the program's name alone; the arguments stay the program's, and
// Qt's environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR) still apply.
// QApplication keeps referring to its argc and argv, so they live here too.
struct TApplication::Native {
    explicit Native(std::string programPath)
        : program(std::move(programPath)), argv{program.data(), nullptr}, application(argc, argv) {}
    std::string program;
    int argc = 1;
    char* argv[2];
    GuardedApplication application;
};

void TApplication::NativeEnd::operator()(Native* native) const {
    delete native;
}

TApplication::TApplication(int argc, char** argv) : arguments_(argv, argv + argc) {
    detail::ChoosePlatform();
    {
        const detail::StartupGuard guard(ProgramName(arguments_));
        native_.reset(
            new Native(arguments_.empty() ? ProgramName(arguments_) : arguments_.front()));
    }
    // The layouts are measured against the Fusion metrics (tab rows, frames),
    // so the same style is used whatever the desktop would pick.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The loop ends with the main form, not with the last window: a message
    // box closing while the main form is hidden must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts in French too; without the catalogue they stay English.
    detail::InstallQtFrench();
    instance_ = this;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // Not the display name: Qt would append that to every window title.
    QCoreApplication::setApplicationName(detail::ToQString(title));
}

void TApplication::SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(detail::ToQString(name));
}

void TApplication::Run() {
    TForm* mainForm = MainForm();
    if (mainForm == nullptr) {
        return;
    }
    const QuitOnClose quitOnClose(Widget(*mainForm));
    mainForm->Show();
    if (!quitOnClose.Closed()) {
        QApplication::exec();
    }
}

// The name Qt knows the program by: there is one even without an
// application object of ours.
std::string detail::ProgramCaption() {
    return detail::ToStdString(QCoreApplication::applicationName());
}

void detail::ShowFailureWithoutApplication(const std::string& message) {
    if (QCoreApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    ShowOkBox(ProgramCaption(), detail::WithFullStop(message), TMsgIcon::Error);
}

} // namespace toolkit
