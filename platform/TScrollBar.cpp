/*
 * Keeps a scroll bar's position within its description's Min..Max. The constructor clamps the
 * stored Position, and SetPosition clamps and runs OnChange only on a real change. Scroll maps
 * each user action through Target to a new position under Guarded with Report().
 */
#include "platform/TScrollBar.h"

#include "platform/TEventReport.h"

#include <algorithm>

namespace {

// Steps in 64 bits: a position near a 32-bit limit plus a step must not overflow.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
    // When Max is below Min, the range collapses to Min. For example, Min 10, Max 5 and value 7
    // give 10.
    return int32_t(std::clamp<int64_t>(v, lo, std::max(lo, hi)));
}

} // namespace

TScrollBar::TScrollBar(const TControlOwner& owner, TControl* parent,
                       const TComponentDescription& description)
    : TControlOfKind(owner, parent, description),
      position_(Clamp(description.Position, description.Min, description.Max)) {}

void TScrollBar::SetPosition(int32_t value) {
    const int32_t limited = Clamp(value, Min(), Max());
    if (limited == position_) {
        return;
    }
    position_ = limited;
    Changed(TControlChange::Position);
    if (OnChange) {
        OnChange(this);
    }
}

int32_t TScrollBar::Target(TScrollCode code, int32_t pos) const {
    switch (code) {
    case TScrollCode::scLineUp:
        return Clamp(int64_t(position_) - SmallChange(), Min(), Max());
    case TScrollCode::scLineDown:
        return Clamp(int64_t(position_) + SmallChange(), Min(), Max());
    case TScrollCode::scPageUp:
        return Clamp(int64_t(position_) - LargeChange(), Min(), Max());
    case TScrollCode::scPageDown:
        return Clamp(int64_t(position_) + LargeChange(), Min(), Max());
    case TScrollCode::scPosition:
    case TScrollCode::scTrack:
        // The window system's position passes through unclamped here, and SetPosition limits it.
        return pos;
    case TScrollCode::scTop:
        return Min();
    case TScrollCode::scBottom:
        return Max();
    case TScrollCode::scEndScroll:
        break;
    }
    // With scEndScroll the current position comes back, so SetPosition sees no change and OnChange
    // does not run.
    return position_;
}

void TScrollBar::Scroll(TScrollCode code, int32_t pos) {
    Guarded(Report(), [this, code, pos] { SetPosition(Target(code, pos)); });
}
