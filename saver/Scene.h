#pragma once

#include "platform/TBitmap.h"
#include "platform/Types.h"
#include "settings/SettingsNames.h"

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int kMaxPenguins = SettingsNames::Penguins.Max; // a slot for each penguin allowed
inline constexpr int kFrameCount = 6;

// FrameUp's values at program start, one for each slot.
inline constexpr std::array<uint8_t, kMaxPenguins> kStartFrameUp{1, 0, 1, 0, 1};

// The animation's state. It exists once per process, as Scene, and lives beside the saver window
// rather than in it: the window adds only its timer and its handlers. Each member starts at its
// value at program start, so that SceneState{} is the state of a process that has just begun.
struct SceneState {
    std::array<TPoint, kMaxPenguins> Pos{};      // top-left corner of each penguin's sprite
    std::array<TPoint, kMaxPenguins> OldPos{};   // Pos before the last move
    std::array<TRect, kMaxPenguins> NewRect{};   // the sprite's rectangle at the new Pos
    std::array<int32_t, kMaxPenguins> FrameNo{}; // frame drawn next, 0 to 5
    std::array<uint8_t, kMaxPenguins> FrameUp = kStartFrameUp; // 1 while FrameNo counts up

    int32_t Speed = 0;
    int32_t PenguinCount = 0; // at most kMaxPenguins; below 1 means no penguin at all
    int32_t StepX = 0, StepY = 0;
    TRect SpriteRect;
    std::unique_ptr<TBitmap> BackBuffer;
    std::array<std::unique_ptr<TBitmap>, kFrameCount> Sprites;
    std::array<std::unique_ptr<TBitmap>, kFrameCount> Masks;
    std::array<std::unique_ptr<TBitmap>, kMaxPenguins> SaveBitmaps;

    // True while the back buffer holds the penguins, so that their save bitmaps hold what lies
    // under them.
    bool PenguinsInScene = false;

    TPoint StartCursor; // the cursor position when the saver window was created
};

extern SceneState Scene;

// Steps 6 to 13 of the saver window's creation: the back buffer of the given size with the
// background stretched over it and the logo in its middle, the frame tables, and one save bitmap
// per penguin in use. When a step raises (a screen too large for the memory there is), every
// bitmap made so far is freed before the error goes on: the scene is whole or not there at all.
void BuildScene(int32_t width, int32_t height);

// Frees every bitmap of the scene. Callers stop the timer first.
void ReleaseScene();

// True from a BuildScene that finished to the next ReleaseScene: only then is there anything to
// draw.
bool SceneBuilt();

// How many penguin slots the scene and the frame cycle work on: PenguinCount, and none when it is
// 0 or less. Loops run up or down from this count, never from PenguinCount - 1, which overflows
// at the lowest count a hand-edited file can hold.
int32_t PenguinsInUse();

// The penguin rectangle at p: the size of the first sprite frame.
TRect PenguinRect(TPoint p);
