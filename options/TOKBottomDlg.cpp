/*
 * Builds a settings dialog from a stored description, binds each of its named controls, and maps
 * handler names to member functions through MethodAddress. The constructor must bind the controls
 * before any handler runs, because every handler reaches them through those pointers. FormCreate
 * reads the speed and penguin settings into two scroll bars, and each panel caption mirrors its
 * bar's position. OK writes both positions back to the settings file and closes the dialog, while
 * Cancel closes it without writing.
 */
#include "options/TOKBottomDlg.h"

#include "builds/Build.h"
#include "platform/Exception.h"
#include "platform/TApplication.h"
#include "platform/TIniFile.h"
#include "settings/SettingsNames.h"

#include <string>

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

// A missing control raises here, so the constructor fails at once instead of leaving a null
// pointer for a handler to dereference later.
template <class C> C* Published(C* found) {
    if (found == nullptr) {
        throw Exception("The form TOKBottomDlg lacks one of its controls.");
    }
    return found;
}

} // namespace

TOKBottomDlg::TOKBottomDlg(TApplication* owner) : TForm(owner) {
    LoadDescription(kTOKBottomDlgDescription);
    // Each name must match a control in the description, and a mismatch raises through Published.
    OKBtn = Published(FindComponent<TButton>("OKBtn"));
    CancelBtn = Published(FindComponent<TButton>("CancelBtn"));
    Panel1 = Published(FindComponent<TPanel>("Panel1"));
    Label1 = Published(FindComponent<TLabel>("Label1"));
    Label2 = Published(FindComponent<TLabel>("Label2"));
    SpeedSet = Published(FindComponent<TScrollBar>("SpeedSet"));
    pnSP = Published(FindComponent<TPanel>("pnSP"));
    PengSet = Published(FindComponent<TScrollBar>("PengSet"));
    pnPG = Published(FindComponent<TPanel>("pnPG"));
    Label3 = Published(FindComponent<TLabel>("Label3"));
}

// Lets the description name its event handlers as text; each entry pairs such a name with the
// member function it stands for.
TMethod TOKBottomDlg::MethodAddress(std::string_view name) {
    return FindPublished<TOKBottomDlg>(this, name,
                                       {
                                           {"OKBtnClick", &TOKBottomDlg::OKBtnClick},
                                           {"CancelBtnClick", &TOKBottomDlg::CancelBtnClick},
                                           {"FormCreate", &TOKBottomDlg::FormCreate},
                                           {"SpeedSetChange", &TOKBottomDlg::SpeedSetChange},
                                           {"PengSetChange", &TOKBottomDlg::PengSetChange},
                                       });
}

void TOKBottomDlg::FormCreate(TObject*) {
    {
        using SettingsNames::Penguins, SettingsNames::Section, SettingsNames::Speed;
        // The file is opened read-only inside its own block, so it is released before the captions
        // are set; a missing key yields the setting's default.
        const TIniFile ini(Build::SettingsFile);
        SpeedSet->SetPosition(ini.ReadInteger(Section, Speed.Key, Speed.Default));
        PengSet->SetPosition(ini.ReadInteger(Section, Penguins.Key, Penguins.Default));
    }
    // The captions come from the bars themselves rather than from the values read, so they show
    // what each bar actually holds.
    pnSP->SetCaption(std::to_string(SpeedSet->Position()));
    pnPG->SetCaption(std::to_string(PengSet->Position()));
}

void TOKBottomDlg::SpeedSetChange(TObject*) {
    pnSP->SetCaption(std::to_string(SpeedSet->Position()));
}

void TOKBottomDlg::PengSetChange(TObject*) {
    pnPG->SetCaption(std::to_string(PengSet->Position()));
}

void TOKBottomDlg::OKBtnClick(TObject*) {
    {
        // Released on leaving the scope, also when a write raises.
        using SettingsNames::Penguins, SettingsNames::Section, SettingsNames::Speed;
        TIniFile ini(Build::SettingsFile);
        // The positions are taken from the bars, not from the captions.
        ini.WriteInteger(Section, Speed.Key, SpeedSet->Position());
        ini.WriteInteger(Section, Penguins.Key, PengSet->Position());
    }
    // Close comes after the block, so both writes are finished and the file is released first.
    Close();
}

void TOKBottomDlg::CancelBtnClick(TObject*) {
    // Nothing is written, so the file keeps the values that FormCreate read.
    Close();
}
