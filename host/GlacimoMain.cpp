#include "host/GlacimoMain.h"

#include "builds/Build.h"
#include "host/HostedRun.h"
#include "host/ModeKey.h"
#include "host/Usage.h"
#include "options/TOKBottomDlg.h"
#include "platform/System.h"
#include "platform/TApplication.h"
#include "saver/TForm1.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both builds share the name, so at most one instance of either runs at a time.
constexpr char kGuardName[] = "Glacimo";
constexpr char kSaverClass[] = "TForm1";

void RunMode(Mode mode, const SaverSettingsOverride& given) {
    switch (mode) {
    case Mode::Run:
        Application->Title = Build::Title;
        Application->CreateForm(Form1, given);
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
        Application->Initialize();
        Application->CreateParentedForm(Form1, run.Window, run.Settings);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}

// Where the program also runs inside a host's window, its command line follows the conventions of
// the hosts' programs as well: --help and --version answer on standard output without a display
// and without the guard, and an option that asks for nothing gets a line on standard error.
// Returns true when the program has answered and ends.
bool AnswerInformation(const std::vector<std::string>& params) {
    switch (RequestedInformation(params)) {
    case InformationRequest::Help:
        std::fputs(UsageText().c_str(), stdout);
        return true;
    case InformationRequest::Version:
        std::fputs(VersionText().c_str(), stdout);
        return true;
    case InformationRequest::None:
        break;
    }
    const std::string complaint = UnknownOptionLine(params);
    if (!complaint.empty()) {
        std::fprintf(stderr, "%s\n", complaint.c_str());
    }
    return false;
}

} // namespace

int GlacimoMain() {
    return GlacimoMain(SaverSettingsOverride{});
}

int GlacimoMain(const SaverSettingsOverride& given) {
    if (System::ParentWindowsSupported()) {
        const std::vector<std::string> params = System::ParamStrs();
        const HostedRun hosted = ParseHostedRun(params, std::getenv("XSCREENSAVER_WINDOW"));
        if (hosted.Requested) {
            return RunHosted(hosted);
        }
        if (AnswerInformation(params)) {
            return 0;
        }
    }
    if (System::CreateGuard(kGuardName) == System::GuardResult::AlreadyExists) {
        return 0;
    }
    try {
        Application->Initialize();
        RunMode(ModeFromKey(ModeKey(System::ParamStrs())), given);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
