#pragma once

#include "platform/Types.h"

#include <cstdint>

// The window messages that the platform and the program handle, by the numbers Win32 gives them:
// every backend delivers its input and its paints as these messages. The Win32 backend checks
// each number against the system's own.

inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
inline constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;

// WM_SIZE: the client area's new width in the low 16 bits of lParam, its height in the next 16.
inline constexpr TLParam SizeParam(int32_t width, int32_t height) {
    return TLParam(uint32_t(uint16_t(width)) | (uint32_t(uint16_t(height)) << 16));
}
inline constexpr int32_t SizeWidth(TLParam lParam) {
    return int32_t(TWParam(lParam) & 0xFFFF);
}
inline constexpr int32_t SizeHeight(TLParam lParam) {
    return int32_t((TWParam(lParam) >> 16) & 0xFFFF);
}

// WM_ACTIVATE: the activation state in the low 16 bits of wParam.
inline constexpr TWParam WA_INACTIVE = 0;
inline constexpr TWParam WA_ACTIVE = 1;

// WM_SYSCOMMAND: the command in wParam.
inline constexpr TWParam SC_SCREENSAVE = 0xF140;

// Mouse messages: the buttons and modifier keys held, as bits of wParam.
inline constexpr TWParam MK_LBUTTON = 0x0001;
inline constexpr TWParam MK_RBUTTON = 0x0002;
inline constexpr TWParam MK_SHIFT = 0x0004;
inline constexpr TWParam MK_CONTROL = 0x0008;
inline constexpr TWParam MK_MBUTTON = 0x0010;

// WM_XBUTTONDOWN: which side button, back (XBUTTON1) or forward (XBUTTON2), in the high 16 bits of
// wParam, the MK_ bits in the low 16.
inline constexpr uint16_t XBUTTON1 = 0x0001;
inline constexpr uint16_t XBUTTON2 = 0x0002;
inline constexpr TWParam XButtonParam(uint16_t button, TWParam keys) {
    return (TWParam(button) << 16) | (keys & 0xFFFF);
}
inline constexpr uint16_t XButtonOf(TWParam wParam) {
    return uint16_t((wParam >> 16) & 0xFFFF);
}

// WM_MOUSEWHEEL (up and away from the user positive) and WM_MOUSEHWHEEL (right positive): the
// distance turned in the high 16 bits of wParam, signed, WHEEL_DELTA a notch; the MK_ bits in the
// low 16. Their lParam holds the pointer in screen coordinates, not in the window's.
inline constexpr int32_t WHEEL_DELTA = 120;
inline constexpr TWParam WheelParam(int32_t delta, TWParam keys) {
    return (TWParam(uint16_t(int16_t(delta))) << 16) | (keys & 0xFFFF);
}

// Mouse messages: the pointer in lParam, x in the low 16 bits and y in the next 16, each signed.
inline constexpr TLParam PointParam(int32_t x, int32_t y) {
    return TLParam(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}
inline constexpr int32_t PointX(TLParam lParam) {
    return int16_t(uint16_t(TWParam(lParam) & 0xFFFF));
}
inline constexpr int32_t PointY(TLParam lParam) {
    return int16_t(uint16_t((TWParam(lParam) >> 16) & 0xFFFF));
}
