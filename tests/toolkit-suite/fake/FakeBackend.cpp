// A platform of plain data for the toolkit's shared part: each control keeps
// what a widget would show, reports nothing of its own accord, and the user's
// actions (FakeUserActions.cpp) report to the controls what a widget would.
// The toolkit suite runs on it in-process, in milliseconds.
#include "FakeBackend.h"

#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/FailureWithoutApplication.h"
#include "toolkit/Form.h"
#include "toolkit/FullStop.h"
#include "toolkit/MessageBox.h"

namespace toolkit {

namespace {

std::unique_ptr<TControl::Native> NativeIn(TControl* parent) {
    auto native = std::make_unique<TControl::Native>();
    native->parent = parent;
    return native;
}

} // namespace

TControl::TControl(std::string name, std::unique_ptr<Native> native)
    : TComponent(std::move(name)), native_(std::move(native)) {
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->bounds = {left, top, width, height};
}

void TControl::SetEnabled(bool enabled) {
    native_->enabled = enabled;
}

bool TControl::Enabled() const {
    return native_->enabled;
}

bool TControl::Visible() const {
    return native_->visible;
}

void TControl::SetFocus() {
}

TEdit::TEdit(std::string name, TControl& parent) : TControl(std::move(name), NativeIn(&parent)) {
}

std::string TEdit::Text() const {
    return NativeSide().text;
}

void TEdit::ShowText(std::string_view text) {
    NativeSide().text = text;
    NativeSide().selectedAll = false;
}

TCheckBox::TCheckBox(std::string name, TControl& parent)
    : TControl(std::move(name), NativeIn(&parent)) {
}

bool TCheckBox::Checked() const {
    return NativeSide().checked;
}

void TCheckBox::ShowChecked(bool checked) {
    NativeSide().checked = checked;
}

void TCheckBox::SetCaption(const std::string& caption) {
    NativeSide().text = caption;
}

TUpDown::TUpDown(std::string name, TControl& parent)
    : TControl(std::move(name), NativeIn(&parent)) {
}

void TUpDown::SetAssociate(TEdit* edit) {
    if (associate_ != nullptr) {
        associate_->NativeSide().spinner = nullptr;
    }
    associate_ = edit;
    if (edit != nullptr) {
        edit->NativeSide().spinner = this;
    }
}

class TForm::KeyWatch {};

TForm::TForm(std::string name) : TControl(std::move(name), NativeIn(nullptr)) {
}

TForm::~TForm() = default;

void TForm::SetClientSize(int width, int height) {
    NativeSide().bounds.width = width;
    NativeSide().bounds.height = height;
}

int TForm::ClientHeight() const {
    return NativeSide().bounds.height;
}

void TForm::SetOuterHeight(int height) {
    NativeSide().bounds.height = height - FrameHeight;
}

void TForm::SetTabOrder(const std::vector<TControl*>&) {
}

bool TForm::ShownNatively() const {
    return NativeSide().visible;
}

void TForm::ShowNatively() {
    NativeSide().visible = true;
}

void TForm::CentreOnScreen() {
}

struct TApplication::Native {};

void TApplication::NativeEnd::operator()(Native* native) const {
    delete native;
}

TModalResult ShowMessageBox(const std::string& caption, const std::string& text, TMsgIcon,
                            const std::vector<TMsgButton>&, std::size_t, std::size_t) {
    fake::BoxesShown().push_back({caption, text});
    return TModalResult::Ok;
}

std::string detail::ProgramCaption() {
    return "fake";
}

void detail::ShowFailureWithoutApplication(const std::string& message) {
    ShowOkBox(ProgramCaption(), detail::WithFullStop(message), TMsgIcon::Error);
}

} // namespace toolkit

namespace fake {

std::vector<toolkitsuite::SeenBox>& BoxesShown() {
    static std::vector<toolkitsuite::SeenBox> boxes;
    return boxes;
}

} // namespace fake
