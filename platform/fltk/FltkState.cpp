/*
 * The process's single FltkState, which is reached only through FltkData.
 */
#include "platform/fltk/FltkState.h"

namespace {

constinit FltkState state;

} // namespace

FltkState& FltkData() {
    return state;
}
