// The frame cycle: the penguins are taken out of the back buffer by restoring what lay under
// them, moved, saved and drawn again through their masks, and only their rectangles go to the
// window. The window never sees a half-drawn state.
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "saver/Scene.h"
#include "saver/TForm1.h"

#include <array>

namespace {

constexpr int32_t kLastFrame = kFrameCount - 1;

void AdvanceFrame(int32_t i) {
    if (FrameUp[i] != 0) {
        if (++FrameNo[i] > kLastFrame) {
            FrameUp[i] = 0;
            FrameNo[i] = kLastFrame;
        }
    } else if (--FrameNo[i] < 0) {
        FrameUp[i] = 1;
        FrameNo[i] = 0;
    }
}

} // namespace

void TForm1::FormPaint(TObject*) {
    // A scene that failed to build was reported then; the window goes on without it until it
    // closes, and nothing is drawn.
    if (!SceneBuilt()) {
        return;
    }
    // A paint after the first finds the penguins already in the back buffer; taking them out
    // first keeps every save bitmap free of its own penguin.
    if (PenguinsInScene) {
        ErasePenguins();
    }
    Canvas()->Draw(0, 0, BackBuffer.get());
    DrawPenguins();
    PresentPenguins();
}

// Creation switches the timer on only after the scene is built, and a rebuild switches it off
// first; should a tick come without a scene all the same, it draws nothing.
void TForm1::Timer1Timer(TObject*) {
    if (!SceneBuilt()) {
        return;
    }
    ErasePenguins();
    MovePenguins();
    DrawPenguins();
    PresentPenguins();
}

// Restores in descending order, the reverse of drawing, so that where penguins overlap each save
// bitmap goes back over exactly the state it was taken from.
void TForm1::ErasePenguins() {
    TCanvas* back = BackBuffer->Canvas();
    for (int32_t i = PenguinsInUse(); i-- > 0;) {
        back->CopyMode = SRCCOPY;
        back->CopyRect(PenguinRect(Pos[i]), SaveBitmaps[i]->Canvas(), SpriteRect);
    }
    PenguinsInScene = false;
}

void TForm1::DrawPenguins() {
    TCanvas* back = BackBuffer->Canvas();
    for (int32_t i = 0, count = PenguinsInUse(); i < count; ++i) {
        const TRect r = PenguinRect(Pos[i]);
        SaveBitmaps[i]->Canvas()->CopyRect(SpriteRect, back, r);
        back->CopyMode = SRCAND;
        back->CopyRect(r, Masks[FrameNo[i]]->Canvas(), SpriteRect);
        back->CopyMode = SRCPAINT;
        back->CopyRect(r, Sprites[FrameNo[i]]->Canvas(), SpriteRect);
        AdvanceFrame(i);
        PenguinsInScene = true;
    }
}

void TForm1::PresentPenguins() {
    TCanvas* window = Canvas();
    TCanvas* back = BackBuffer->Canvas();
    for (int32_t i = 0, count = PenguinsInUse(); i < count; ++i) {
        const TRect old = PenguinRect(OldPos[i]);
        window->CopyRect(old, back, old);
        window->CopyRect(NewRect[i], back, NewRect[i]);
    }
}

void TForm1::PlacePenguins() {
    StepX = -3;
    StepY = -1;
    Timer1->SetEnabled(true);
    FrameNo = std::to_array<int32_t>({0, 5, 2, 3, 4}); // one for each slot
    for (int slot = 0; slot < kMaxPenguins; ++slot) {
        Pos[slot] = StartPosition(slot, ClientWidth(), ClientHeight());
        OldPos[slot] = Pos[slot];
    }
}
