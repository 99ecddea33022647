#pragma once

#include "platform/fltk/FltkPixelFormat.h"
#include "platform/fltk/FltkRawInput.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FltkHostWindow;

// All that the FLTK backend keeps for the process, in one place.
struct FltkState {
    // The window of another program that the form is shown in, which is the process's screen; or
    // nullptr.
    FltkHostWindow* host = nullptr;
    // The pipe that a request to end the program is written to (1) and that the event loop reads
    // (0); -1 until the requests are caught. A signal handler writes to it.
    int endPipe[2] = {-1, -1};
    // The input that other clients' grabs hide, for the topmost forms.
    FltkRawInput rawInput;
    // The fonts that the program has given FLTK by name, from FL_FREE_FONT on; FLTK keeps
    // pointers to the names.
    std::vector<std::unique_ptr<const std::string>> fonts;
    // How FLTK's own visual makes its pixels, once asked.
    std::optional<FltkPixelFormat> visualFormat;
    // MIT-SHM (FltkSharedPixels), once asked: whether large rasters get memory that the server
    // shares, and the extension's request code.
    std::optional<bool> sharedMemory;
    int sharedMemoryRequest = 0;
    // Puts from shared memory that the server may not have read yet.
    bool sharedPutsPending = false;
    // While a segment is attached: the error handler before, and whether the server refused.
    int (*errorsBeforeAttach)(Display*, XErrorEvent*) = nullptr;
    bool attachRefused = false;
};

// The backend's one state. Constant-initialised, so that a signal handler may reach it.
FltkState& FltkData();
