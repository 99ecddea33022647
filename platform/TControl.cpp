/*
 * Keeps a control's state around its stored description, and hands every visible change to the
 * backend through Changed. Position and size are read from the description on each call, while the
 * caption is a copy that may change. Form coordinates add up every ancestor's position and client
 * inset. The focus is one pointer that all of a form's controls share, so moving it updates both
 * the old and the new holder.
 */
#include "platform/TControl.h"

#include <cctype>
#include <utility>

namespace {

// A bordered panel draws a two-pixel sunken edge around its client area.
constexpr int32_t kPanelBorder = 2;

} // namespace

TControl::TControl(const TControlOwner& owner, TControl* parent,
                   const TComponentDescription& description, TControlKind kind)
    : owner_(owner), parent_(parent), description_(&description), kind_(kind),
      caption_(description.Caption) {
    Name = description.Name;
}

TControl::~TControl() = default;

TRect TControl::BoundsInForm() const {
    int32_t x = Left(), y = Top();
    // Example: a control at (5, 5) inside a bordered panel at (10, 20) of the form lands at (5 +
    // 10 + 2, 5 + 20 + 2) = (17, 27).
    for (const TControl* p = parent_; p != nullptr; p = p->parent_) {
        x += p->Left() + p->ClientInset();
        y += p->Top() + p->ClientInset();
    }
    return TRect{x, y, x + Width(), y + Height()};
}

int32_t TControl::ClientInset() const {
    const bool bordered =
        Kind() == TControlKind::Panel && description_->BorderStyle == TControlBorder::bsSingle;
    return bordered ? kPanelBorder : 0;
}

void TControl::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed(TControlChange::Caption);
}

char TControl::Accelerator() const {
    // The bound i + 1 < size means a trailing '&' has no letter and yields nothing. For "Save &&
    // E&xit", the "&&" pair is skipped as a whole and 'X' is returned.
    for (size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != '&') {
            continue;
        }
        if (caption_[i + 1] != '&') {
            return char(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
        }
        ++i;
    }
    return 0;
}

std::string TControl::DisplayText() const {
    std::string text;
    for (size_t i = 0; i < caption_.size(); ++i) {
        // A '&' takes the next character as it stands, so "&&" gives one '&' and "&F" gives "F"; a
        // trailing '&' is kept.
        if (caption_[i] == '&' && i + 1 < caption_.size()) {
            ++i;
        }
        text += caption_[i];
    }
    return text;
}

bool TControl::CanFocus() const {
    switch (Kind()) {
    case TControlKind::Button:
    case TControlKind::ScrollBar:
        return true;
    case TControlKind::Panel:
    case TControlKind::Label:
        break;
    }
    return false;
}

void TControl::SetFocus() {
    TControl*& focused = owner_.focus->control;
    if (!CanFocus() || focused == this) {
        return;
    }
    // The previous holder is told before the new one, and both already see the focus moved.
    TControl* previous = std::exchange(focused, this);
    if (previous != nullptr) {
        previous->Changed(TControlChange::Focus);
    }
    Changed(TControlChange::Focus);
}

void TControl::CreateWidget() {
    Backend::CreateControlWidget(*this, native_);
}

void TControl::Changed(TControlChange change) {
    Backend::ShowControlChange(*this, change);
}
