#pragma once

#include <algorithm>
#include <cstdint>

// Geometry: signed 32-bit pixels, origin top left, y downward; right and bottom are exclusive.
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    // Computed in 64 bits: the corners of a rectangle may lie anywhere in the 32-bit plane.
    int64_t Width() const { return int64_t(Right) - Left; }
    int64_t Height() const { return int64_t(Bottom) - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    // The part that both cover; an empty rectangle where they do not meet.
    TRect Intersected(const TRect& other) const {
        const TRect r{std::max(Left, other.Left), std::max(Top, other.Top),
                      std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
        return r.IsEmpty() ? TRect{} : r;
    }
    // The smallest rectangle that holds both; an empty one adds nothing.
    TRect United(const TRect& other) const {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        return TRect{std::min(Left, other.Left), std::min(Top, other.Top),
                     std::max(Right, other.Right), std::max(Bottom, other.Bottom)};
    }
    // Moved by (dx, dy). An edge that would leave the 32-bit range stops at its end, which lies
    // outside every raster and window: what is cut off there was never visible.
    TRect Translated(int64_t dx, int64_t dy) const {
        return TRect{Saturated(Left + dx), Saturated(Top + dy), Saturated(Right + dx),
                     Saturated(Bottom + dy)};
    }
    // True when every pixel of other lies in this rectangle; an empty one lies in every one.
    bool Contains(const TRect& other) const {
        return other.IsEmpty() || (other.Left >= Left && other.Top >= Top && other.Right <= Right &&
                                   other.Bottom <= Bottom);
    }
    bool Contains(TPoint p) const {
        return p.x >= Left && p.y >= Top && p.x < Right && p.y < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;

    // The rectangle of this size whose top-left corner is the origin.
    static TRect OfSize(int64_t width, int64_t height) {
        return TRect{0, 0, Saturated(width), Saturated(height)};
    }

private:
    static int32_t Saturated(int64_t v) {
        return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
};

inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return TRect{left, top, right, bottom};
}

// The parameters and the answer of a window message are as wide as a pointer, as WPARAM, LPARAM and
// LRESULT are: 32 bits in a 32-bit program, 64 in a 64-bit one. Handles and pointers travel in
// them, so the platform's default handling gets them back whole.
using TWParam = uintptr_t;
using TLParam = intptr_t;
using TLResult = intptr_t;

// A window message as the Win32 message loop delivers it. The platform's dispatch reads Msg, WParam
// and LParam and returns Result to the sender.
struct TMessage {
    uint32_t Msg = 0;
    TWParam WParam = 0;
    TLParam LParam = 0;
    TLResult Result = 0;
};

// A window of another program, by the window system's own id for it (an X window id). The
// platform shows a form inside one where a host lends it (TForm::SetParentWindow).
using TWindowHandle = uint64_t;

// The side buttons are mbExtra1 (back) and mbExtra2 (forward). A step of the wheel, either way and
// on either axis, reaches OnMouseDown as mbWheel: X reports each step as a button press, and a
// user who turns the wheel means what a click means.
enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2, mbWheel };

// Bit set of modifier keys and mouse buttons held while an input event happened.
using TShiftState = uint32_t;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16,
                             ssMiddle = 32;

enum class TFormBorderStyle { bsNone, bsSingle, bsDialog, bsSizeable };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;

using TColor = uint32_t; // 0x00RRGGBB
inline constexpr uint8_t RedOf(TColor c) {
    return uint8_t(c >> 16);
}
inline constexpr uint8_t GreenOf(TColor c) {
    return uint8_t(c >> 8);
}
inline constexpr uint8_t BlueOf(TColor c) {
    return uint8_t(c);
}
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clBtnFace = 0xC0C0C0;
