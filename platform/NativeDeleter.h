#pragma once

#include "platform/Backend.h"

// The destruction of a backend's native state, for the backend's own files only: where a native
// type is complete, the backend instantiates it (template struct TNativeDeleter<TFormNative>;).
// What the state holds of the window system, its destructor gives back.
template <class Native> void TNativeDeleter<Native>::operator()(Native* native) const noexcept {
    delete native;
}
