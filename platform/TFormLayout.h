#pragma once

#include "platform/TFormDescription.h"

#include <cstdint>
#include <span>
#include <vector>

// A form's layout on its display: the stored description with every length (the client size, each
// component's place and size, the font's height) scaled from 96 pixels per inch to the display's,
// rounded as MulDiv rounds, the way a form that scales itself does. The form and its controls
// read their geometry and font from here.
class TFormLayout {
public:
    TFormLayout() = default;
    TFormLayout(const TFormLayout&) = delete;
    TFormLayout& operator=(const TFormLayout&) = delete;

    // Lays stored out at ppi pixels per inch. stored outlives the layout.
    void Load(const TFormDescription& stored, int32_t ppi);
    // Lays the stored description out anew at ppi; each component keeps its place in
    // Components(), so references to them stay valid.
    void ScaleTo(int32_t ppi);

    int32_t PixelsPerInch() const { return ppi_; }
    const TFormDescription& Form() const { return form_; }
    std::span<const TComponentDescription> Components() const { return components_; }

private:
    const TFormDescription* stored_ = nullptr;
    TFormDescription form_;
    std::vector<TComponentDescription> components_;
    int32_t ppi_ = 0;
};
