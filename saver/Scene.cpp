/*
 * Builds, frees and queries the one process-wide scene: a back buffer with the background
 * stretched over it and the logo centred, six sprite frames with their masks, and one save bitmap
 * per penguin in use. BuildScene wraps the composition so that a throw anywhere frees every bitmap
 * made so far before the error goes on. While composing, the save bitmaps are made before the
 * frames are loaded, so the first one can serve as staging for the background and logo. They get
 * their sprite size only at the end. The frame cycle relies on PenguinsInUse and PenguinRect for
 * its loop bounds and rectangles.
 */
#include "saver/Scene.h"

#include "platform/TCanvas.h"
#include "saver/Wrap32.h"

#include <algorithm>

SceneState Scene;

namespace {

constexpr int32_t kLogoWidth = 360;
constexpr int32_t kLogoHeight = 140;
const char* const kSpriteNames[kFrameCount] = {"P0", "P1", "P2", "P3", "P4", "P5"};
const char* const kMaskNames[kFrameCount] = {"M0", "M1", "M2", "M3", "M4", "M5"};

void LoadFrames() {
    for (int i = 0; i < kFrameCount; ++i) {
        Scene.Sprites[i] = std::make_unique<TBitmap>();
        Scene.Masks[i] = std::make_unique<TBitmap>();
    }
    for (int i = 0; i < kFrameCount; ++i) {
        Scene.Sprites[i]->LoadFromResourceName(kSpriteNames[i]);
        Scene.Masks[i]->LoadFromResourceName(kMaskNames[i]);
    }
    // SpriteRect is taken from frame 0 alone, and the frame cycle copies every frame and every
    // mask through it.
    Scene.SpriteRect = TRect{0, 0, Scene.Sprites[0]->Width(), Scene.Sprites[0]->Height()};
}

// Background and logo go through the first save bitmap; without any penguin a bitmap of its own
// takes that part.
void ComposeBackground(TBitmap& staging) {
    TCanvas* back = Scene.BackBuffer->Canvas();
    staging.LoadFromResourceName("BACK");
    back->StretchDraw(TRect{0, 0, Scene.BackBuffer->Width(), Scene.BackBuffer->Height()}, &staging);
    staging.LoadFromResourceName("LOGO");
    // The logo is centred by truncating division: on a 1920x1080 buffer, left = (1920 - 360) / 2 =
    // 780 and top = (1080 - 140) / 2 = 470.
    const int32_t left = (Scene.BackBuffer->Width() - kLogoWidth) / 2;
    const int32_t top = (Scene.BackBuffer->Height() - kLogoHeight) / 2;
    back->CopyRect(TRect{left, top, left + kLogoWidth, top + kLogoHeight}, staging.Canvas(),
                   TRect{0, 0, kLogoWidth, kLogoHeight});
}

void ComposeScene(int32_t width, int32_t height) {
    Scene.BackBuffer = std::make_unique<TBitmap>();
    Scene.BackBuffer->SetWidth(width);
    Scene.BackBuffer->SetHeight(height);
    const int32_t count = PenguinsInUse();
    // Made before LoadFrames and the background, so the first can lend itself as the staging
    // bitmap.
    for (int32_t i = 0; i < count; ++i) {
        Scene.SaveBitmaps[i] = std::make_unique<TBitmap>();
    }
    LoadFrames();
    if (count >= 1) {
        ComposeBackground(*Scene.SaveBitmaps[0]);
    } else {
        TBitmap staging;
        ComposeBackground(staging);
    }
    // Sizing comes after composition, so the first save bitmap ends at sprite size whatever the
    // BACK and LOGO loads left in it.
    for (int32_t i = 0; i < count; ++i) {
        Scene.SaveBitmaps[i]->SetWidth(Scene.Sprites[0]->Width());
        Scene.SaveBitmaps[i]->SetHeight(Scene.Sprites[0]->Height());
    }
}

} // namespace

void BuildScene(int32_t width, int32_t height) {
    try {
        ComposeScene(width, height);
    } catch (...) {
        // BackBuffer is set early in ComposeScene; releasing here keeps SceneBuilt false after a
        // failed build.
        ReleaseScene();
        throw;
    }
}

void ReleaseScene() {
    for (int i = 0; i < kFrameCount; ++i) {
        Scene.Sprites[i].reset();
        Scene.Masks[i].reset();
    }
    for (auto& save : Scene.SaveBitmaps) {
        save.reset();
    }
    Scene.BackBuffer.reset();
    Scene.PenguinsInScene = false;
}

bool SceneBuilt() {
    return Scene.BackBuffer != nullptr;
}

int32_t PenguinsInUse() {
    // PenguinCount -2 gives 0 slots, and 7 gives 5.
    return std::clamp(Scene.PenguinCount, 0, kMaxPenguins);
}

TRect PenguinRect(TPoint p) {
    const int32_t w = Scene.Sprites[0]->Width();
    const int32_t h = Scene.Sprites[0]->Height();
    return TRect{p.x, p.y, Add32(p.x, w), Add32(p.y, h)};
}
