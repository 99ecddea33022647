#pragma once

#include "platform/TControl.h"

// A panel: a container with an optional border that shows its caption centred.
class TPanel : public TControlOfKind<TControlKind::Panel> {
public:
    using TControlOfKind::TControlOfKind;
};
