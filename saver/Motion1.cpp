// Build 1: the penguins drift together, 3 x Speed pixels left and Speed pixels up per tick; each
// axis wraps to the opposite edge on its own.
#include "platform/TBitmap.h"
#include "saver/Scene.h"
#include "saver/TForm1.h"
#include "saver/Wrap32.h"

#include <type_traits>

TPoint StartPosition(int slot, int32_t w, int32_t h) {
    // Products first, then the truncating division; in 64 bits, so no screen size overflows.
    const int64_t W = w, H = h;
    const int64_t table[][2] = {{3 * W / 2, H},
                                {W / 5, 4 * H / 5},
                                {4 * W / 5, 2 * H / 5},
                                {2 * W / 5, 3 * H / 5},
                                {W, H / 5}};
    static_assert(std::extent_v<decltype(table)> == kMaxPenguins, "a start place for each slot");
    return TPoint{int32_t(table[slot][0]), int32_t(table[slot][1])};
}

void TForm1::MovePenguins() {
    const int32_t fw = Scene.Sprites[0]->Width();
    const int32_t fh = Scene.Sprites[0]->Height();
    const int32_t dx = Mul32(Scene.Speed, Scene.StepX);
    const int32_t dy = Mul32(Scene.Speed, Scene.StepY);
    for (int32_t i = 0, count = PenguinsInUse(); i < count; ++i) {
        Scene.OldPos[i] = Scene.Pos[i];
        Scene.Pos[i].x = Add32(Scene.Pos[i].x, dx);
        Scene.Pos[i].y = Add32(Scene.Pos[i].y, dy);
        if (Add32(Scene.Pos[i].x, fw) < 0) {
            Scene.Pos[i].x = ClientWidth();
        }
        if (Add32(Scene.Pos[i].y, fh) < 0) {
            Scene.Pos[i].y = ClientHeight();
        }
        Scene.NewRect[i] = PenguinRect(Scene.Pos[i]);
    }
}
