#pragma once

#include <cstdint>

// What glacimo-render accepts, shared by the launcher and each build's renderer.
namespace RenderUsage {

// The largest side of a rendered frame: an 8K display fits, and a frame stays near 256 MB.
inline constexpr int32_t MaxSide = 8192;
// The largest enlargement: that of the densest display a form takes (960 pixels per inch).
inline constexpr int32_t MaxScale = 10;

inline constexpr char Text[] =
    "usage: glacimo-render --build 1|2 [--size WxH] [--scale S] [--speed N] [--penguins N]\n"
    "                      [--ticks N] [--out DIR]\n"
    "Runs the saver of build 1 or 2 without a display and writes the screen after the first\n"
    "paint and after every tick to DIR/frame-NNNN.bmp (24 bits), each frame as soon as it is\n"
    "drawn.\n"
    "  --size WxH    the scene in pixels, each side 1 to 8192 (default 1024x768)\n"
    "  --scale S     each scene pixel drawn as S x S screen pixels, as on a display of S x 96\n"
    "                pixels per inch: frames of S times the size, each side at most 8192;\n"
    "                1 to 10 (default 1)\n"
    "  --speed N     the Speed setting, -2147483648 to 2147483647; above 6 is 6 (default 3)\n"
    "  --penguins N  the Penguins setting, -2147483648 to 2147483647; above 5 is 5 (default 1)\n"
    "  --ticks N     ticks after the first paint, 0 to 2147483647 (default 25)\n"
    "  --out DIR     the folder for the frames, made when missing (default: the current one);\n"
    "                a frame is written over a regular file only, never through a link or\n"
    "                into a FIFO, a device or a folder of its name\n"
    "Exit code 0 when every frame was written, 1 when one could not be, 2 for arguments that\n"
    "it refuses (one line on standard error says why).\n";

} // namespace RenderUsage
