#pragma once

#include "Control.h"
#include "Events.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit {

// A top-level window that owns its controls. The form's handlers find
// controls by name, ignoring letter case.
class TForm : public TControl {
public:
    TForm(); // named "Form"
    explicit TForm(std::string name);
    ~TForm() override;

    // Creates a control owned by this form, its widget a child of `parent`.
    template <class T, class... Args> T* Create(std::string name, Args&&... args) {
        auto control = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T* raw = control.get();
        components_.push_back(std::move(control));
        return raw;
    }

    // The owned component bearing `name` in any letter case, or nullptr.
    TComponent* FindComponent(std::string_view name) const;
    template <class T> T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // Outer height, title bar and borders included. The window manager draws
    // the real frame; outer sizes are counted with the classic single fixed
    // border, 27 pixels high in all, so only the client height is set here.
    void SetOuterHeight(int height);
    static constexpr int FrameHeight = 27;
    // Single fixed border: not resizable, minimize but no maximize button.
    void SetFixedSingleBorder();
    void SetIcon(const std::string& resourcePath);
    void SetKeyPreview(bool keyPreview);
    // Tab stops are visited in this order, wrapping around.
    void SetTabOrder(const std::vector<TControl*>& order);

    // Raises OnShow, then shows the window, centred on the screen the first time.
    void Show();
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TKeyEvent OnKeyDown;

    // Raises OnCreate; the application calls it once all controls exist.
    void DoCreate();

    // Reported by the platform's part: a key about to reach a control of this
    // form (or the form itself), Tab and Ctrl+Tab apart, which move the focus.
    // With key preview on, OnKeyDown sees it first; true when the handler
    // swallowed it (set it to 0), and then the key goes no further.
    bool KeyBeforeControl(int key, TShiftState shift);

private:
    // The platform's part.
    class KeyWatch; // reports keys to KeyBeforeControl
    bool ShownNatively() const;
    void ShowNatively();
    void CentreOnScreen();

    std::vector<std::unique_ptr<TComponent>> components_;
    std::unique_ptr<KeyWatch> keyWatch_;
    bool keyPreview_ = false;
    bool centred_ = false;
};

} // namespace toolkit
