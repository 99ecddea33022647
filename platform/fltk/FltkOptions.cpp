// FLTK's global options, kept in memory. FLTK 1.3 reads them from preference files at their
// first use and creates those files where they are missing: the system's in /etc/fltk and the
// user's in ~/.fltk. Root showing a box with a user's HOME (sudo -E) would leave folders there
// that the user cannot write; nothing of ours needs the files, so none is read or made.
#include "platform/fltk/FltkOptions.h"

#include <FL/Fl.H>

namespace {

// The flag that says the options were read is private to Fl; an explicit instantiation may name
// it, as access is not checked there, and hands it to the friend below.
template <unsigned char* Flag> struct OptionsReadFlag {
    friend unsigned char* FltkOptionsReadFlag() { return Flag; }
};
template struct OptionsReadFlag<&Fl::options_read_>;
unsigned char* FltkOptionsReadFlag();

} // namespace

void FltkUseDefaultOptions() {
    *FltkOptionsReadFlag() = 1;
    // FLTK's own defaults, which a missing preference file gives.
    Fl::option(Fl::OPTION_ARROW_FOCUS, false);
    Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
    Fl::option(Fl::OPTION_DND_TEXT, true);
    Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
    Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}
