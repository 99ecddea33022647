#include "platform/TApplication.h"

#include "platform/Messages.h"
#include "platform/TForm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

TApplication* Application = nullptr;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Forms go in reverse order of creation, so the main form, created first, goes last.
    while (!forms_.empty()) {
        TForm* form = forms_.back().get();
        form->DoDestroy();
        forms_.pop_back();
    }
}

void TApplication::Initialize() {
    if (!native_) {
        Backend::OpenDisplay(*this, native_);
    }
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (terminated_) {
        return;
    }
    // Without a main form the backend's loop returns at once.
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    Backend::RunMessageLoop(*this);
}

// The main form goes from the screen with the loop's end.
void TApplication::Terminate() {
    if (!terminated_) {
        terminated_ = true;
        if (mainForm_ != nullptr) {
            mainForm_->Hide();
        }
        Backend::EndMessageLoop(*this);
    }
}

void TApplication::EndRequested() {
    if (mainForm_ != nullptr) {
        TMessage close{WM_CLOSE, 0, 0, 0};
        mainForm_->Receive(close);
    }
    Terminate();
    if (BoxOpen()) {
        Backend::CloseBoxes(*this);
    }
}

void TApplication::ShowException(const std::exception& e) {
    ShowBox(TBoxKind::Error, e.what());
}

void TApplication::MessageBox(const std::string& text) {
    ShowBox(TBoxKind::Message, text);
}

// Without a display there is no box: the text goes where a user started the program from.
void TApplication::ShowBox(TBoxKind kind, const std::string& text) {
    if (boxesToConsole_ || native_ == nullptr) {
        ToConsole(text);
        return;
    }
    ++openBoxes_;
    struct Closed {
        int& open;
        ~Closed() { --open; }
    } closed{openBoxes_};
    Backend::ShowBox(*this, kind, Title, text);
}

void TApplication::ToConsole(const std::string& text) const {
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), text.c_str());
}

void TApplication::ReportException(const std::exception& e) noexcept {
    ShowException(e);
}

bool TApplication::PrepareTick() {
    if (BoxOpen()) {
        return false;
    }
    // By index: a handler may make a form.
    for (size_t i = 0; i < forms_.size(); ++i) {
        TForm& form = *forms_[i];
        form.SettleParentSize();
        if (form.Visible() && Backend::PaintPending(form)) {
            Backend::PaintNow(form);
        }
    }
    return true;
}

bool TApplication::ReportClose(const TForm& form) {
    if (&form != mainForm_) {
        return false;
    }
    Terminate();
    return true;
}

std::string TApplication::TitleFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i) {
        name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}
