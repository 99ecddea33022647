#pragma once

#include "platform/Backend.h"
#include "platform/TComponent.h"
#include "platform/TFormDescription.h"

#include <string>

class TControl;
class TEventReport;
class TForm;

// The kinds of control, one for each control class (its kKind): a control of a kind is an object
// of that kind's class.
enum class TControlKind { Button, Panel, Label, ScrollBar };

// The keyboard focus among the controls of one form: the form keeps it for them.
struct TFocus {
    TControl* control = nullptr;
};

// What a form hands to each control it makes.
struct TControlOwner {
    TForm* form;          // the control's form, whose window the backend puts the control in
    TFocus* focus;        // the focus that the form's controls share
    TEventReport* report; // where what escapes their event handlers goes
};

// A child control of a form, made from its stored description. The platform keeps the control's
// state (caption, focus, a scroll bar's position) here; the backend shows it. Controls live as
// long as their form; a backend whose window system destroys child widgets with their window does
// not destroy them again.
class TControl : public TComponent {
public:
    TControl(const TControlOwner& owner, TControl* parent, const TComponentDescription& description,
             TControlKind kind);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TForm* Form() const { return owner_.form; }
    TControl* Parent() const { return parent_; } // nullptr: the form itself
    TControlKind Kind() const { return kind_; }
    const TComponentDescription& Description() const { return *description_; }

    // Relative to the parent's client area.
    int32_t Left() const { return description_->Left; }
    int32_t Top() const { return description_->Top; }
    int32_t Width() const { return description_->Width; }
    int32_t Height() const { return description_->Height; }
    // The control's rectangle in the form's client coordinates.
    TRect BoundsInForm() const;
    // Distance from the control's outer edge to its client area: the border of a bordered panel.
    int32_t ClientInset() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // The letter after a single '&' of the caption, upper-cased; 0 without one.
    char Accelerator() const;
    // The caption as drawn: "&&" shows one '&', a single '&' marks the accelerator and vanishes.
    std::string DisplayText() const;

    int32_t TabOrder() const { return description_->TabOrder; }
    // Buttons and scroll bars take the keyboard focus; panels and labels never do.
    bool CanFocus() const;
    bool Focused() const { return owner_.focus->control == this; }
    // Moves the keyboard focus here (the form's active control), where the control can take it.
    void SetFocus();

    // Makes the native widget; the form calls it once the control is complete.
    void CreateWidget();
    TControlNative* Native() const { return native_.get(); }

protected:
    TEventReport& Report() const { return *owner_.report; }
    // Has the backend show what changed.
    void Changed(TControlChange change);

private:
    TControlOwner owner_;
    TControl* parent_;
    const TComponentDescription* description_;
    TControlKind kind_;
    std::string caption_;
    TNativePtr<TControlNative> native_;
};

// The base of the control class of kind K.
template <TControlKind K> class TControlOfKind : public TControl {
public:
    static constexpr TControlKind kKind = K;
    TControlOfKind(const TControlOwner& owner, TControl* parent,
                   const TComponentDescription& description)
        : TControl(owner, parent, description, K) {}
};

// control as an object of class T when it is of T's kind; nullptr when it is of another kind, or
// nullptr. The kinds are told apart by Kind() alone.
template <class T> T* ControlAs(TControl* control) {
    return control != nullptr && control->Kind() == T::kKind ? static_cast<T*>(control) : nullptr;
}
template <class T> const T* ControlAs(const TControl* control) {
    return control != nullptr && control->Kind() == T::kKind ? static_cast<const T*>(control)
                                                             : nullptr;
}
