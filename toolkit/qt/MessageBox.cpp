#include "toolkit/MessageBox.h"

#include "LightPalette.h"
#include "QtText.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace toolkit {

namespace {

constexpr int IconSize = 32;

QStyle::StandardPixmap PixmapOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case TMsgIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case TMsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgIcon::None:
        break;
    }
    return QStyle::SP_CustomBase;
}

// Our own box rather than a QMessageBox, which answers a title-bar close with
// its escape button: here Escape chooses the cancel button, while the window's
// close command always means Cancel.
class MessageDialog : public QDialog {
public:
    MessageDialog(const std::string& caption, const std::string& text, TMsgIcon icon,
                  const std::vector<TMsgButton>& buttons, std::size_t defaultButton,
                  std::size_t cancelButton)
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          cancelResult_(cancelButton < buttons.size() ? buttons[cancelButton].Result
                                                      : TModalResult::Cancel) {
        setObjectName(QStringLiteral("MessageBox"));
        detail::KeepLightPalette(*this); // as the window it speaks for
        setWindowTitle(detail::ToQString(caption));
        setModal(true);
        // Lets a test (or an accessibility reader) tell which icon is shown.
        setProperty("messageIcon", static_cast<int>(icon));
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(NewMessageRow(text, icon));
        layout->addLayout(NewButtonRow(buttons, defaultButton));
    }

    TModalResult Result() const { return result_; }

    // Escape, and the close command through closeEvent, both end up here.
    void reject() override {
        result_ = closing_ ? TModalResult::Cancel : cancelResult_;
        QDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        closing_ = true;
        QDialog::closeEvent(event);
        closing_ = false;
    }

private:
    QHBoxLayout* NewMessageRow(const std::string& text, TMsgIcon icon) {
        auto* row = new QHBoxLayout;
        if (icon != TMsgIcon::None) {
            auto* picture = new QLabel(this);
            picture->setObjectName(QStringLiteral("Icon"));
            picture->setPixmap(style()->standardIcon(PixmapOf(icon)).pixmap(IconSize, IconSize));
            row->addWidget(picture, 0, Qt::AlignTop);
        }
        auto* message = new QLabel(detail::ToQString(text), this);
        message->setObjectName(QStringLiteral("Message"));
        message->setTextFormat(Qt::PlainText);
        row->addWidget(message);
        return row;
    }

    QHBoxLayout* NewButtonRow(const std::vector<TMsgButton>& buttons, std::size_t defaultButton) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* button = new QPushButton(detail::ToQString(buttons[i].Caption), this);
            const TModalResult result = buttons[i].Result;
            connect(button, &QPushButton::clicked, this, [this, result] {
                result_ = result;
                accept();
            });
            if (i == defaultButton) {
                // Default for Enter, focused for Space.
                button->setDefault(true);
                button->setFocus(Qt::OtherFocusReason);
            }
            row->addWidget(button);
        }
        row->addStretch();
        return row;
    }

    TModalResult cancelResult_;
    TModalResult result_ = TModalResult::Cancel;
    bool closing_ = false;
};

void CentreOnScreen(QWidget& window) {
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(std::max(frame.left(), 0), std::max(frame.top(), 0));
    }
}

} // namespace

TModalResult ShowMessageBox(const std::string& caption, const std::string& text, TMsgIcon icon,
                            const std::vector<TMsgButton>& buttons, std::size_t defaultButton,
                            std::size_t cancelButton) {
    MessageDialog box(caption, text, icon, buttons, defaultButton, cancelButton);
    CentreOnScreen(box);
    box.exec();
    return box.Result();
}

} // namespace toolkit
