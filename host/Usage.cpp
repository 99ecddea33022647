/*
 * Builds the texts that answer --help and --version, and the line about an unknown option.
 * UsageText lays out the options in two columns through AddOption. It takes the program and
 * settings file names from Build and lists the hosted switches straight from HostedRun's table, so
 * the usage follows that table. RequestedInformation and UnknownOptionLine look at argument 1
 * alone.
 */
#include "host/Usage.h"

#include "builds/Build.h"
#include "host/HostedRun.h"
#include "settings/SettingsNames.h"

#include <algorithm>
#include <string_view>

namespace {

// The column counts the two leading blanks.
constexpr size_t kColumn = 19; // where the descriptions of the options start

// One line of the usage's option list: "  name  description".
void AddOption(std::string& text, std::string_view name, std::string_view description) {
    std::string line = "  ";
    line += name;
    // Pads to the column, but always leaves at least two blanks after a long name. "  --window-id
    // ID" (16 characters) becomes 19, while an empty name gives a continuation line indented to
    // the column.
    line.resize(std::max(kColumn, line.size() + 2), ' ');
    line += description;
    text += line;
    text += '\n';
}

std::string Range(int32_t low, int32_t high) {
    return std::to_string(low) + " to " + std::to_string(high);
}

// The hosted run's line of the synopsis: its first switch, then the others as optional.
std::string HostedSynopsis() {
    std::string line;
    for (const HostedSwitch& s : HostedSwitches()) {
        // The first switch is written bare and the rest in brackets, as in "--root [--window-id
        // ID] [...]".
        line += line.empty() ? WrittenSwitch(s) : " [" + WrittenSwitch(s) + "]";
    }
    return line;
}

} // namespace

InformationRequest RequestedInformation(const std::vector<std::string>& params) {
    // With no argument after the program, nothing is asked.
    if (params.size() < 2) {
        return InformationRequest::None;
    }
    const std::string& arg = params[1];
    // "-h" is matched literally, while IsSwitch also accepts "-help" and "--help"; "--h" asks for
    // nothing.
    if (arg == "-h" || IsSwitch(arg, "help")) {
        return InformationRequest::Help;
    }
    if (IsSwitch(arg, "version")) {
        return InformationRequest::Version;
    }
    return InformationRequest::None;
}

std::string UsageText() {
    using SettingsNames::Penguins, SettingsNames::Speed;
    const std::string program = Build::Program;
    std::string text;
    text += "Usage: " + program + " /s | /c\n";
    text += "       " + program + " " + HostedSynopsis() + "\n";
    text += "       " + program + " --help | --version\n";
    text += "\nA full-screen penguin screen saver.\n\n";
    AddOption(text, "/s", "run the saver full screen on the primary monitor, until a key, a");
    AddOption(text, "", "mouse button, a mouse move or another window ends it");
    AddOption(text, "/c",
              "open the options: speed (" + Range(Speed.Min, Speed.Max) + ") and penguins (" +
                  Range(Penguins.Min, Penguins.Max) + ")");
    AddOption(text, "/p ID, /a ID", "the Windows host's preview (shows nothing) and password");
    AddOption(text, "", "(not supported)");
    AddOption(text, "-h, --help", "show this help");
    AddOption(text, "--version", "show the version");
    text += "Only the first argument counts; - works as /, in either case.\n";
    text += "\nIn a window that a screen-saver host lends (XScreenSaver, MATE, xsecurelock),\n"
            "with one dash or two:\n";
    for (const HostedSwitch& s : HostedSwitches()) {
        AddOption(text, WrittenSwitch(s), s.Help);
    }
    text += "\nSettings: ${XDG_CONFIG_HOME:-~/.config}/glacimo/";
    text += Build::SettingsFile;
    text += ", written by /c\n";
    text += "Manual:   man " + program + "\n";
    return text;
}

std::string VersionText() {
    // GLACIMO_VERSION must be a string literal, since it is joined to " " at compile time.
    return std::string(Build::Program) + " " GLACIMO_VERSION "\n";
}

std::string UnknownOptionLine(const std::vector<std::string>& params) {
    // Only arguments starting with "--" get a line; single-dash or slash arguments are left to the
    // mode, and an empty string means there is nothing to say.
    if (params.size() < 2 || !params[1].starts_with("--")) {
        return "";
    }
    const std::string& arg = params[1];
    const std::string program = Build::Program;
    // This is reached when a hosted switch such as --window-id... no, one like a setting comes
    // first without --root, which would have made the run hosted.
    if (FindHostedSwitch(arg) != nullptr) {
        return program + ": " + arg + " is an option of the run in a host's window, after --root";
    }
    return program + ": unknown option \"" + arg + "\"; " + program + " --help lists the options";
}
