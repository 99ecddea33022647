#pragma once

#include "platform/TRaster.h"

#include <memory>

class TCanvas;

// A raster with a drawing surface of its own, which the program's resources can fill.
class TBitmap : public TRaster {
public:
    TBitmap();
    ~TBitmap();

    // Replaces size and pixels with the named bitmap resource of the program. Raises Exception
    // when the resource is missing or malformed.
    void LoadFromResourceName(const char* name);

    // The bitmap's one drawing surface, made on first use and kept for the bitmap's life.
    TCanvas* Canvas();

private:
    std::unique_ptr<TCanvas> canvas_;
};
