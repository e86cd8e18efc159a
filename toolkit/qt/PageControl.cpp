#include "toolkit/PageControl.h"

#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

namespace toolkit {

namespace {

// The classic page-control metrics the layouts are drawn against: a page's
// client area starts 4 pixels in from the left and 24 down from the top, with
// 4 pixels to spare at the right and the bottom; tabs are their text plus 6
// pixels each side. Fusion alone puts the page at (2, 24) and pads tabs by 12
// each side, which pushes everything on a page 2 pixels left and makes a row
// of two tabs some 24 pixels wider than the layout leaves them.
class ClassicPageMetrics : public QProxyStyle {
public:
    static constexpr QMargins PageMargins{4, 24, 4, 4};
    static constexpr int TabPadding = 12;

    ClassicPageMetrics() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        // Lives as long as the application; shared by every page control.
        setParent(QApplication::instance());
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_TabWidgetTabContents) {
            return option->rect.marginsRemoved(PageMargins);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) {
            return TabPadding;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* PageMetrics() {
    static QPointer<ClassicPageMetrics> style;
    if (style.isNull()) {
        style = new ClassicPageMetrics;
    }
    return style;
}

QWidget* NewPage(TPageControl& pageControl, const std::string& caption) {
    auto* page = new QWidget(TabWidget(pageControl));
    TabWidget(pageControl)->addTab(page, detail::ToQString(caption));
    return page;
}

} // namespace

TTabSheet::TTabSheet(std::string name, TPageControl& pageControl, const std::string& caption)
    : TControl(std::move(name), detail::NativeFor(NewPage(pageControl, caption))) {
}

TPageControl::TPageControl(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new QTabWidget(Widget(parent)))) {
    QTabWidget* tabs = TabWidget(*this);
    // A widget's own style does not pass to its children: the tab row gets it
    // as well, for the width of its tabs.
    tabs->setStyle(PageMetrics());
    tabs->tabBar()->setStyle(PageMetrics());
    // Every tab shows its whole text; none hides behind scroll arrows.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
}

int TPageControl::ActivePageIndex() const {
    return TabWidget(*this)->currentIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    TabWidget(*this)->setCurrentIndex(index);
}

int TPageControl::PageCount() const {
    return TabWidget(*this)->count();
}

} // namespace toolkit
