#pragma once

#include "platform/TControl.h"

// A line of text drawn on its parent's colour. It never takes the focus.
class TLabel : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Label;
    TLabel(const TControlOwner& owner, TControl* parent, const TComponentDescription& description)
        : TControl(owner, parent, description, kKind) {}

    bool AutoSize() const { return Description().AutoSize; }
};
