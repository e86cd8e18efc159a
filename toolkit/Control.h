#pragma once

#include "Color.h"
#include "Component.h"
#include "Font.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

// A visible control: one window object of the platform (a widget, a window
// handle), which carries the control's name. The control object belongs to
// the form; what the platform needs of it lives in its Native part, which only
// the platform's own implementation knows.
class TControl : public TComponent {
public:
    struct Native;
    ~TControl() override;
    Native& NativeSide() const { return *native_; }

    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    void SetFont(const TFont& font);
    void SetColor(TColor color); // background
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetVisible(bool visible);
    bool Visible() const;
    // A tab stop is reached with the Tab key; any other focusable control
    // takes the focus only from a click.
    void SetTabStop(bool tabStop);
    bool TabStop() const;
    bool Focused() const;
    void SetFocus();
    void SetAccessibleName(const std::string& name);
    // A short help text: the tooltip shown while the mouse rests on the
    // control, and the description a screen reader reads after its name, so
    // that both kinds of user learn the same. An empty text removes it.
    void SetHint(const std::string& hint);
    std::string Hint() const;
    // A hint too costly to build on every change: `source` is asked for it
    // only when someone can read it (the mouse resting on the control, a
    // screen reader attached). HintSourceChanged says that the source would
    // now answer differently. SetHint replaces the source with a fixed text.
    void SetHintSource(std::function<std::string()> source);
    void HintSourceChanged();
    // Decoration, or a control the user never sees: screen readers pass it
    // over.
    void HideFromScreenReaders();

protected:
    TControl(std::string name, std::unique_ptr<Native> native);

private:
    std::unique_ptr<Native> native_;
};

} // namespace toolkit
