#pragma once

#include "platform/Backend.h"

// The program's resources, which each backend finds in its own way (Backend.h).
namespace Resources {

using Backend::FindBitmap;

} // namespace Resources
