#pragma once

// Sets FLTK's options to its defaults without its preference files; before any widget exists.
void FltkUseDefaultOptions();
