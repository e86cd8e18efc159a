#include "toolkit/Edit.h"

#include "OwnChild.h"
#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <optional>

namespace toolkit {

namespace {

// Bounds what the user types and pastes, never what the program sets: a
// QLineEdit maximum length would also cut texts set by code. An edit is refused
// when it makes the text longer than both the limit and the text before it, so
// deleting from an over-long text set by code still works, and a paste that
// would exceed the limit is refused whole (QLineEdit undoes a refused edit).
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(QLineEdit* edit) : QValidator(edit), currentLength_(edit->text().size()) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { currentLength_ = text.size(); });
    }

    void SetLimit(int limit) { limit_ = limit; }

    // QLineEdit validates texts set by code too; it keeps them whatever the
    // answer, but an invalid answer would stop it undoing the next refused edit.
    void SetAcceptAll(bool acceptAll) { acceptAll_ = acceptAll; }
    bool AcceptsAll() const { return acceptAll_; }

    State validate(QString& input, int& /*cursor*/) const override {
        const bool fits = limit_ <= 0 || input.size() <= limit_ || input.size() <= currentLength_;
        return acceptAll_ || fits ? Acceptable : Invalid;
    }

private:
    qsizetype currentLength_;
    int limit_ = 0;
    bool acceptAll_ = false;
};

bool IsNavigationKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// The character a key press types, worked out from the key and the modifiers
// rather than the event's text, which differs between platforms for control
// keys (Ctrl+V carries "v" offscreen and "\x16" on X11). Keys that type nothing
// give no character.
std::optional<char32_t> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (IsNavigationKey(key)) {
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_Backspace:
        return U'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return U'\r';
    case Qt::Key_Escape:
        return U'\x1b';
    default:
        break;
    }
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return static_cast<char32_t>(key - Qt::Key_A + 1);
        }
        return std::nullopt;
    }
    if (alt && !ctrl) {
        return std::nullopt; // a menu accelerator, not typing
    }
    const QList<uint> text = event.text().toUcs4();
    if (text.size() == 1 && QChar::isPrint(text.front())) {
        return static_cast<char32_t>(text.front());
    }
    return std::nullopt;
}

// Alt with a printable key is a command, not typing; QLineEdit would still
// insert the key's text, past the key-press notification and its filter.
bool IsAltCommand(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

// A key press that types `character`, for a handler that replaced the one
// typed.
QKeyEvent KeyPressTyping(char32_t character) {
    switch (character) {
    case U'\b':
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case U'\r':
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case U'\x1b':
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    default:
        break;
    }
    const char32_t text[] = {character};
    if (character >= 1 && character <= 26) {
        return QKeyEvent(QEvent::KeyPress, Qt::Key_A + static_cast<int>(character) - 1,
                         Qt::ControlModifier, QString::fromUcs4(text, 1));
    }
    return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(text, 1));
}

// Sees each key press before the field: raises OnKeyPress for the character it
// types and applies what the handler made of it.
class EditKeys : public QObject {
public:
    EditKeys(TEdit& edit, QLineEdit* lineEdit) : QObject(lineEdit), edit_(edit) {
        lineEdit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        const std::optional<char32_t> typed = TypedCharacter(keyEvent);
        if (!typed) {
            return IsAltCommand(keyEvent);
        }
        const char32_t key = edit_.CharacterTyped(*typed);
        if (key == *typed) {
            return false;
        }
        if (key != 0) {
            // Straight to the field: neither this filter nor the form's key
            // preview should see the replacement as another key press.
            QKeyEvent replacement = KeyPressTyping(key);
            static_cast<QObject*>(watched)->event(&replacement);
        }
        return true;
    }

private:
    TEdit& edit_;
};

// Every typed character must come as a key press, through the key-press
// notification: an input method would hand the field composed text instead.
// QLineEdit turns input methods back on whenever it leaves read-only mode.
void TypeOnlyByKeyPresses(QLineEdit* lineEdit) {
    lineEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

LengthLimit* LimitOf(const QLineEdit* lineEdit) {
    return detail::OwnChild<LengthLimit>(*lineEdit);
}

// QLineEdit keeps every edit for undo, without bound, so a field typed into all
// day would keep growing. Every so many changes the history is emptied, once
// the change at hand has been handled; the text, the cursor and the selection
// stay as they are, and no change is raised, the text being the same.
class UndoBound : public QObject {
public:
    static constexpr int ChangesKept = 256;

    explicit UndoBound(QLineEdit* lineEdit) : QObject(lineEdit), lineEdit_(lineEdit) {
        connect(lineEdit, &QLineEdit::textChanged, this, [this] { Count(); });
    }

private:
    void Count() {
        if (++changes_ == ChangesKept) {
            QTimer::singleShot(0, this, [this] { EmptyHistory(); });
        }
    }

    void EmptyHistory() {
        changes_ = 0;
        const int cursor = lineEdit_->cursorPosition();
        const int start = lineEdit_->selectionStart();
        const int length = lineEdit_->selectionLength();
        LengthLimit* limit = LimitOf(lineEdit_);
        limit->SetAcceptAll(true);
        lineEdit_->setText(lineEdit_->text());
        limit->SetAcceptAll(false);
        if (start < 0) {
            lineEdit_->setCursorPosition(cursor);
        } else if (cursor == start) {
            lineEdit_->setSelection(start + length, -length);
        } else {
            lineEdit_->setSelection(start, length);
        }
    }

    QLineEdit* lineEdit_;
    int changes_ = 0;
};

} // namespace

TEdit::TEdit(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new QLineEdit(Widget(parent)))) {
    QLineEdit* lineEdit = LineEdit(*this);
    TypeOnlyByKeyPresses(lineEdit);
    // The limit follows the text first, so a change handler that types into
    // the field already sees the new length.
    lineEdit->setValidator(new LengthLimit(lineEdit));
    new EditKeys(*this, lineEdit);
    new UndoBound(lineEdit);
    // textChanged comes before setText returns, so the change notification
    // does too. It also comes for typed or pasted edits that replace a
    // selection and leave the text as it was; TextShown tells those apart.
    QObject::connect(lineEdit, &QLineEdit::textChanged, lineEdit,
                     [this](const QString& text) { TextShown(detail::ToStdString(text)); });
}

std::string TEdit::Text() const {
    return detail::ToStdString(LineEdit(*this)->text());
}

void TEdit::ShowText(std::string_view text) {
    LengthLimit* limit = LimitOf(LineEdit(*this));
    const bool wasAcceptingAll = limit->AcceptsAll();
    limit->SetAcceptAll(true);
    LineEdit(*this)->setText(detail::ToQString(text));
    limit->SetAcceptAll(wasAcceptingAll);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    LimitOf(LineEdit(*this))->SetLimit(maxLength);
}

void TEdit::SetReadOnly(bool readOnly) {
    LineEdit(*this)->setReadOnly(readOnly);
    TypeOnlyByKeyPresses(LineEdit(*this));
}

bool TEdit::ReadOnly() const {
    return LineEdit(*this)->isReadOnly();
}

} // namespace toolkit
