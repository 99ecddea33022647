#pragma once

#include <cstdint>

// How a copy combines the source's pixels with the destination's: Windows raster operations, by
// their numbers. The Win32 backend checks each number against the system's own.
enum TCopyMode : uint32_t {
    SRCCOPY = 0x00CC0020,  // destination = source
    SRCAND = 0x008800C6,   // destination = destination AND source
    SRCPAINT = 0x00EE0086, // destination = destination OR source
};
