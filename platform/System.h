#pragma once

#include "platform/Backend.h"

// Services of the operating system that the program uses directly. Each backend provides them;
// their contracts are in Backend.h.
namespace System {

using Backend::AnsiUpperCase;
using Backend::Beep;
using Backend::CreateGuard;
using Backend::FindWindowByClass;
using Backend::GetCursorPos;
using Backend::GuardResult;
using Backend::ParamStrs;
using Backend::ParentWindowsSupported;
using Backend::PrimaryScreenSize;

} // namespace System
