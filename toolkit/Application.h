#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class TForm;

// The application object: its title, its forms and the message loop.
// The first form created is the main form; the loop ends when it closes.
class TApplication {
public:
    // Keeps the command line as the program's own: the window system's
    // library sees none of it, so none of its options (-reverse, -style …)
    // changes the window.
    TApplication(int argc, char** argv);
    ~TApplication();

    static TApplication* Instance();

    void Initialize();
    std::string Title() const { return title_; }
    void SetTitle(const std::string& title);
    // The installed desktop entry's name without ".desktop": the task bar
    // groups the window under that entry and shows its icon.
    void SetDesktopFileName(const std::string& name);

    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        AddForm(std::move(form));
    }
    TForm* MainForm() const;

    // Shows the main form and runs the message loop until it closes.
    void Run();

    // The n-th command-line argument (0: the program), empty beyond the last.
    std::string ParamStr(int n) const;
    int ParamCount() const;
    void SetArguments(std::vector<std::string> arguments); // for tests

    // The application's error box: caption = title, error icon, one OK button,
    // the message with a full stop appended when its last character sorts
    // after ".".
    void ShowException(const std::string& message);

private:
    void AddForm(std::unique_ptr<TForm> form);

    static TApplication* instance_;

    // What the platform keeps for the whole run; each platform's part
    // defines it, and how it goes.
    struct Native;
    struct NativeEnd {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeEnd> native_;
    std::vector<std::string> arguments_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

} // namespace toolkit
