#pragma once

#include "platform/TControl.h"

// A panel: a container with an optional border that shows its caption centred.
class TPanel : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Panel;
    TPanel(const TControlOwner& owner, TControl* parent, const TComponentDescription& description)
        : TControl(owner, parent, description, kKind) {}
};
