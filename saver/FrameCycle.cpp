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
    if (Scene.FrameUp[i] != 0) {
        if (++Scene.FrameNo[i] > kLastFrame) {
            Scene.FrameUp[i] = 0;
            Scene.FrameNo[i] = kLastFrame;
        }
    } else if (--Scene.FrameNo[i] < 0) {
        Scene.FrameUp[i] = 1;
        Scene.FrameNo[i] = 0;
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
    if (Scene.PenguinsInScene) {
        ErasePenguins();
    }
    Canvas()->Draw(0, 0, Scene.BackBuffer.get());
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
    TCanvas* back = Scene.BackBuffer->Canvas();
    for (int32_t i = PenguinsInUse(); i-- > 0;) {
        back->CopyMode = SRCCOPY;
        back->CopyRect(PenguinRect(Scene.Pos[i]), Scene.SaveBitmaps[i]->Canvas(), Scene.SpriteRect);
    }
    Scene.PenguinsInScene = false;
}

void TForm1::DrawPenguins() {
    TCanvas* back = Scene.BackBuffer->Canvas();
    for (int32_t i = 0, count = PenguinsInUse(); i < count; ++i) {
        const TRect r = PenguinRect(Scene.Pos[i]);
        Scene.SaveBitmaps[i]->Canvas()->CopyRect(Scene.SpriteRect, back, r);
        back->CopyMode = SRCAND;
        back->CopyRect(r, Scene.Masks[Scene.FrameNo[i]]->Canvas(), Scene.SpriteRect);
        back->CopyMode = SRCPAINT;
        back->CopyRect(r, Scene.Sprites[Scene.FrameNo[i]]->Canvas(), Scene.SpriteRect);
        AdvanceFrame(i);
        Scene.PenguinsInScene = true;
    }
}

void TForm1::PresentPenguins() {
    TCanvas* window = Canvas();
    TCanvas* back = Scene.BackBuffer->Canvas();
    for (int32_t i = 0, count = PenguinsInUse(); i < count; ++i) {
        const TRect old = PenguinRect(Scene.OldPos[i]);
        window->CopyRect(old, back, old);
        window->CopyRect(Scene.NewRect[i], back, Scene.NewRect[i]);
    }
}

void TForm1::PlacePenguins() {
    Scene.StepX = -3;
    Scene.StepY = -1;
    Timer1->SetEnabled(true);
    Scene.FrameNo = std::to_array<int32_t>({0, 5, 2, 3, 4}); // one for each slot
    for (int slot = 0; slot < kMaxPenguins; ++slot) {
        Scene.Pos[slot] = StartPosition(slot, ClientWidth(), ClientHeight());
        Scene.OldPos[slot] = Scene.Pos[slot];
    }
}
