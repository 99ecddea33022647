#include "platform/TFormLayout.h"

#include "platform/Dpi.h"

void TFormLayout::Load(const TFormDescription& stored, int32_t ppi) {
    stored_ = &stored;
    components_.assign(stored.Components.begin(), stored.Components.end());
    ScaleTo(ppi);
}

// The form's own place on the screen is not scaled: every form of the program has its place set
// when it is shown or created.
void TFormLayout::ScaleTo(int32_t ppi) {
    ppi_ = ppi;
    form_ = *stored_;
    form_.ClientWidth = Dpi::Scale(stored_->ClientWidth, ppi);
    form_.ClientHeight = Dpi::Scale(stored_->ClientHeight, ppi);
    form_.Font.Height = Dpi::Scale(stored_->Font.Height, ppi);
    for (size_t i = 0; i < components_.size(); ++i) {
        const TComponentDescription& s = stored_->Components[i];
        TComponentDescription& c = components_[i];
        c.Left = Dpi::Scale(s.Left, ppi);
        c.Top = Dpi::Scale(s.Top, ppi);
        c.Width = Dpi::Scale(s.Width, ppi);
        c.Height = Dpi::Scale(s.Height, ppi);
    }
    form_.Components = components_;
}
