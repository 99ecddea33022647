/*
 * Loads a bitmap from a named program resource by decoding its DIB bytes into this raster, and
 * makes the bitmap's one canvas the first time it is asked for.
 */
#include "platform/TBitmap.h"

#include "platform/Dib.h"
#include "platform/Exception.h"
#include "platform/Resources.h"
#include "platform/TCanvas.h"

#include <string>

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceName(const char* name) {
    const auto dib = Resources::FindBitmap(name);
    // An empty result stands for a missing resource, and the message names it.
    if (dib.empty()) {
        throw Exception(std::string("The bitmap resource \"") + name + "\" is missing.");
    }
    DecodeDib(dib, *this, name);
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(this);
    }
    return canvas_.get();
}
