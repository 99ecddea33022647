#include "host/GlacimoMain.h"

#include "builds/Build.h"
#include "host/HostedRun.h"
#include "host/ModeKey.h"
#include "options/TOKBottomDlg.h"
#include "platform/System.h"
#include "platform/TApplication.h"
#include "saver/TForm1.h"
#include "settings/SaverSettingsOverride.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both builds share the name, so at most one instance of either runs at a time.
constexpr char kGuardName[] = "Glacimo";
constexpr char kSaverClass[] = "TForm1";

void RunMode(Mode mode) {
    switch (mode) {
    case Mode::Run:
        Application->Title = Build::Title;
        Application->CreateForm(Form1);
        Application->Run();
        break;
    case Mode::Configure:
        Application->CreateForm(OKBottomDlg);
        Application->Run();
        break;
    case Mode::Preview:
        // Nothing is drawn into the host's preview; a running saver is left alone.
        if (!System::FindWindowByClass(kSaverClass)) {
            Application->Run();
        }
        break;
    case Mode::Password:
        System::Beep();
        Application->MessageBox("Password not supported");
        break;
    case Mode::None:
        System::Beep();
        break;
    }
}

// The saver inside a host's window. The host owns what the saver window owns by itself: it runs
// one process for each monitor and its preview beside them, so no guard is taken; it holds the
// input and ends the saver. Nothing but the settings file is read, and nothing is written.
int RunHosted(const HostedRun& run) {
    for (const std::string& line : run.Complaints) {
        std::fprintf(stderr, "%s: %s\n", Application->Title.c_str(), line.c_str());
    }
    if (run.Refused) {
        return 0;
    }
    try {
        OverrideSaverSettings({run.Speed, run.Penguins});
        Application->Initialize();
        Application->CreateParentedForm(Form1, run.Window);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}

} // namespace

int GlacimoMain() {
    if (System::ParentWindowsSupported()) {
        const HostedRun hosted =
            ParseHostedRun(System::ParamStrs(), std::getenv("XSCREENSAVER_WINDOW"));
        if (hosted.Requested) {
            return RunHosted(hosted);
        }
    }
    if (System::CreateGuard(kGuardName) == System::GuardResult::AlreadyExists) {
        return 0;
    }
    try {
        Application->Initialize();
        RunMode(ModeFromKey(ModeKey(System::ParamStrs())));
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
