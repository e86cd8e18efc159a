// Qt's own texts in French: a raw-byte field's context menu, opened with the
// right mouse button as a technician does, and used to paste a byte.
#include "MainWindow.h"
#include "toolkit/qt/QtAccess.h"
#include "toolkit/qt/QtFrench.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The menu's entries as the user reads them: no mnemonic marks, no shortcut.
std::vector<std::string> EntriesOf(const QMenu& menu) {
    std::vector<std::string> entries;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            entries.push_back(action->text().section('\t', 0, 0).remove('&').toStdString());
        }
    }
    return entries;
}

QAction* EntryOf(const QMenu& menu, const std::string& entry) {
    for (QAction* action : menu.actions()) {
        if (action->text().section('\t', 0, 0).remove('&').toStdString() == entry) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class ContextMenuTest : public MainWindowTest {
protected:
    // A right click in the field, through the window as the window system
    // delivers it; the context menu it opens.
    QMenu* RightClick(QLineEdit* field) {
        QWindow* window = Widget(*form)->windowHandle();
        const QPoint at = field->mapTo(Widget(*form), field->rect().center());
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses an entry with a left click on it; the menu closes.
    void Choose(QMenu* menu, const std::string& entry) {
        QAction* action = EntryOf(*menu, entry);
        ASSERT_NE(action, nullptr) << entry;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        QApplication::processEvents();
    }
};

TEST_F(ContextMenuTest, AFieldsContextMenuIsFrenchAndItsPasteDecodes) {
    TypeCardRead("26.0.0.128.235.136.189");
    QMenu* menu = RightClick(Field(4));
    ASSERT_NE(menu, nullptr) << "no context menu";
    EXPECT_EQ(EntriesOf(*menu),
              (std::vector<std::string>{"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                        "Supprimer", "Tout sélectionner"}));
    Choose(menu, "Tout sélectionner");
    EXPECT_EQ(Field(4)->selectedText(), "128");

    QApplication::clipboard()->setText("64");
    menu = RightClick(Field(4));
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Coller");
    EXPECT_EQ(Field(4)->text(), "64");
    EXPECT_EQ(form->Edit4->Text(), "01000000") << "the pasted byte is decoded";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Where the catalogue is missing the program goes on in Qt's English.
TEST(QtFrenchTest, AMissingCatalogueIsNoFailure) {
    EXPECT_FALSE(toolkit::detail::InstallQtFrench("/nonexistent/translations"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "Co&ller")
        << "the catalogue installed at start still answers";
}
