// Start-up: the main window built and shown until its first paint, beside a
// bare Qt window with the same number and kinds of widgets.
#include "toolkit/qt/QtAccess.h"
#include "ui/MainUnit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Notes the first paint of the window it watches.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

void ShowUntilPainted(QWidget* window, const std::function<void()>& show) {
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    show();
    while (!watcher.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    window->removeEventFilter(&watcher);
}

void BM_MainWindowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto form = std::make_unique<TMainForm>();
        form->DoCreate();
        ShowUntilPainted(Widget(*form), [&] { form->Show(); });
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

// Reading Qt's French catalogue, which the application does once at start.
void BM_QtFrenchCatalogueLoad(benchmark::State& state) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (auto _ : state) {
        QTranslator translator;
        benchmark::DoNotOptimize(translator.load(QStringLiteral("qtbase_fr"), folder));
    }
}
BENCHMARK(BM_QtFrenchCatalogueLoad)->Unit(benchmark::kMicrosecond);

QFont SansFont(int pixels, bool bold) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The same kinds and number of widgets as the main window, laid out the same
// way and showing the same picture and fonts, without the control layer or any
// handler: what remains is the cost of the layer.
std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(250, 233);
    window->setFont(SansFont(11, false));
    QWidget* w = window.get();
    auto place = [](QWidget* child, int x, int y, int width, int height) {
        child->setGeometry(x, y, width, height);
    };
    auto* logo = new QLabel(w);
    logo->setPixmap(QPixmap(":/ui/logo.xpm"));
    place(logo, 0, 0, 202, 29);
    place(new QLabel("Service Technique - Tarvel Master", w), 8, 32, 186, 13);
    place(new QLabel("Données de carte brutes", w), 24, 188, 141, 13);
    for (int i = 0; i < 7; ++i) {
        place(new QFrame(w), 32 + i * 30, 236, 2, 8);
    }
    auto* pages = new QTabWidget(w);
    place(pages, 0, 48, 250, 185);
    for (int p = 0; p < 2; ++p) {
        auto* page = new QWidget;
        pages->addTab(page, p == 0 ? "Proximité" : "Magnétique");
        auto* box = new QGroupBox(p == 0 ? "Wiegand" : "", page);
        place(box, 5, 4, 233, 149);
        auto* dots = new QLabel(".    .   .    .   .    .", box);
        dots->setFont(SansFont(24, true));
        place(dots, 32, 118, 177, 29);
        const int labels = p == 0 ? 5 : 2;
        for (int i = 0; i < labels; ++i) {
            place(new QLabel("Code système", box), 8, 16 + i * 14, 79, 13);
        }
        place(new QCheckBox("Ignorer les bits de parité", box), 8, 196, 137, 17);
        const int edits = p == 0 ? 4 : 1;
        for (int i = 0; i < edits; ++i) {
            place(new QLineEdit("0", box), 8 + i * 40, 36, 41, 21);
        }
        if (p == 0) {
            place(new QFrame(box), 117, 36, 2, 49);
            for (int i = 0; i < 2; ++i) {
                auto* spinner = new QWidget(box);
                place(spinner, 49 + i * 120, 36, 15, 21);
                place(new QToolButton(spinner), 0, 0, 15, 10);
                place(new QToolButton(spinner), 0, 10, 15, 11);
            }
        }
    }
    place(new QCheckBox("Toujours visible", w), 144, 50, 97, 17);
    for (int i = 0; i < 14; ++i) {
        place(new QLineEdit("0", w), 4 + (i % 7) * 32, i < 7 ? 192 : 244, 25, 21);
    }
    return window;
}

void BM_BareQtWindowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto window = BareWindow();
        ShowUntilPainted(window.get(), [&] { window->show(); });
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareQtWindowFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
