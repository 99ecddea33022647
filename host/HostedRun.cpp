/*
 * Turns the command line of a run inside a window that a host lends into a HostedRun. Requested
 * decides whether the run is hosted at all: --root as the first argument, or --window-id anywhere.
 * ParseHostedRun then walks the arguments through the kSwitches table, and each switch that takes
 * a value hands it to its Take function, which stores it or adds a complaint. A bad window id sets
 * Refused, while a bad setting only leaves the settings file's value in force. The same table
 * feeds the usage through HostedSwitches and WrittenSwitch.
 */
#include "host/HostedRun.h"

#include "platform/IntegerText.h"
#include "settings/SettingsNames.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// An X window id as the hosts write it: 0x and hexadecimal digits, or decimal digits; 32 bits at
// most, and never 0, which is no window.
std::optional<uint64_t> ParseWindowId(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // The value is uint32_t, so from_chars reports result_out_of_range above 32 bits;
    // "0x100000000" is therefore refused.
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // The empty check catches a bare "0x". stop != end rejects trailing text such as "12ab".
    // from_chars takes no leading blank, '+' or '-' for an unsigned value, so those are refused
    // too.
    if (text.empty() || error != std::errc() || stop != end || value == 0) {
        return std::nullopt;
    }
    return value;
}

// flag and what it wants, then the value it got where there was one, then tail. Appended piece
// by piece: GCC 12 at -O3 takes a chain of + for an overlapping copy (-Wrestrict).
std::string Complaint(std::string_view flag, std::string_view wants, const std::string* value,
                      std::string_view tail) {
    // For example, flag "--speed", wants "wants a whole number", value "x" and tail "; the
    // settings file's value stays" give: --speed wants a whole number, not "x"; the settings
    // file's value stays.
    std::string line(flag);
    line += ' ';
    line += wants;
    if (value != nullptr) {
        line += ", not \"";
        line += *value;
        line += '"';
    }
    line += tail;
    return line;
}

void TakeWindow(HostedRun& run, const std::string& flag, const std::string* value) {
    // A missing value is treated like an unreadable one.
    const std::optional<uint64_t> id = value ? ParseWindowId(*value) : std::nullopt;
    if (!id) {
        // With no usable window the hosted run cannot draw, so it is refused.
        run.Refused = true;
        run.Complaints.push_back(
            Complaint(flag, "wants a window id such as 0x2a00007 or 44040199", value, ""));
        return;
    }
    // A later valid --window-id replaces an earlier one.
    run.Window = *id;
}

// Takes the value into the setting that Field names.
template <std::optional<int32_t> SaverSettingsOverride::*Field>
void TakeSetting(HostedRun& run, const std::string& flag, const std::string* value) {
    // A missing or unreadable number leaves the field unset and does not refuse the run, so the
    // settings file's value is used.
    const std::optional<int32_t> number = value ? ParseProfileInteger(*value) : std::nullopt;
    if (!number) {
        run.Complaints.push_back(
            Complaint(flag, "wants a whole number", value, "; the settings file's value stays"));
        return;
    }
    // The pointer to member chosen by the template argument selects Speed or PenguinCount, so one
    // function serves both switches.
    run.Settings.*Field = number;
}

constexpr char kRoot[] = "root";
constexpr char kWindowId[] = "window-id";

// The order matters: HostedSynopsis and the usage write the first entry, root, without brackets as
// the switch that asks for the run.
constexpr HostedSwitch kSwitches[] = {
    {kRoot, nullptr, "draw into the window in $XSCREENSAVER_WINDOW, else the root window", nullptr},
    {kWindowId, "ID", "draw into the window ID (0x... or decimal), as a preview", &TakeWindow},
    {SettingsNames::Speed.Switch, "N", "the speed for this run, in place of the settings file's",
     &TakeSetting<&SaverSettingsOverride::Speed>},
    {SettingsNames::Penguins.Switch, "N",
     "the number of penguins for this run, in place of the file's",
     &TakeSetting<&SaverSettingsOverride::PenguinCount>},
};

// ParseHostedRun calls Take whenever Value is set, so a switch with a value name and no Take would
// be called through a null pointer.
static_assert(std::ranges::all_of(kSwitches,
                                  [](const HostedSwitch& s) {
                                      return (s.Value == nullptr) == (s.Take == nullptr);
                                  }),
              "a switch takes a value exactly when it has somewhere to put it");

// Anywhere on the line.
bool Names(const std::vector<std::string>& params, std::string_view name) {
    // Starts at 1, so the program's own name never counts.
    for (size_t i = 1; i < params.size(); ++i) {
        if (IsSwitch(params[i], name)) {
            return true;
        }
    }
    return false;
}

bool Requested(const std::vector<std::string>& params) {
    // --root counts only as argument 1, so "prog --speed 3 --root" is not a hosted run, while
    // --window-id counts anywhere.
    return (params.size() > 1 && IsSwitch(params[1], kRoot)) || Names(params, kWindowId);
}

} // namespace

bool IsSwitch(std::string_view arg, std::string_view name) {
    // The two-dash test comes first; otherwise "--root" would lose one dash and fail to match.
    // "---root" keeps "-root" and matches nothing.
    if (arg.starts_with("--")) {
        arg.remove_prefix(2);
    } else if (arg.starts_with("-")) {
        arg.remove_prefix(1);
    } else {
        return false;
    }
    return arg == name;
}

std::span<const HostedSwitch> HostedSwitches() {
    return kSwitches;
}

// For example, the window-id entry gives "--window-id ID", and root gives "--root".
std::string WrittenSwitch(const HostedSwitch& s) {
    std::string text = "--";
    text += s.Name;
    if (s.Value != nullptr) {
        text += ' ';
        text += s.Value;
    }
    return text;
}

// Returns the first match in table order; both dash forms find the same entry.
const HostedSwitch* FindHostedSwitch(const std::string& arg) {
    for (const HostedSwitch& s : kSwitches) {
        if (IsSwitch(arg, s.Name)) {
            return &s;
        }
    }
    return nullptr;
}

HostedRun ParseHostedRun(const std::vector<std::string>& params, const char* environmentWindow) {
    HostedRun run;
    // A run that is not asked for is returned with every field at its default, and the arguments
    // are not examined further.
    run.Requested = Requested(params);
    if (!run.Requested) {
        return run;
    }
    for (size_t i = 1; i < params.size(); ++i) {
        const std::string& arg = params[i];
        const HostedSwitch* known = FindHostedSwitch(arg);
        // An unknown argument adds a complaint but neither refuses the run nor stops the walk.
        if (known == nullptr) {
            std::string line = "unknown argument \"";
            line += arg;
            line += "\" ignored";
            run.Complaints.push_back(std::move(line));
            continue;
        }
        if (known->Value == nullptr) {
            continue;
        }
        // A switch where the value should be leaves the value missing.
        const std::string* value =
            i + 1 < params.size() && FindHostedSwitch(params[i + 1]) == nullptr ? &params[i + 1]
                                                                                : nullptr;
        // Take gets the switch as it was written, such as "-speed". A consumed value is skipped.
        // In "--root --speed --penguins 3", --speed gets no value and a complaint, and --penguins
        // gets 3.
        known->Take(run, arg, value);
        if (value != nullptr) {
            ++i;
        }
    }
    // Names tests only that --window-id is present, so even an unreadable --window-id keeps the
    // variable from being read. An empty variable counts as unset and leaves Window at 0, the root
    // window.
    if (!Names(params, kWindowId) && environmentWindow != nullptr && *environmentWindow != '\0') {
        const std::optional<uint64_t> id = ParseWindowId(environmentWindow);
        if (!id) {
            // A set variable that holds no window id refuses the run, even though --root alone
            // would otherwise mean the root window.
            run.Refused = true;
            const std::string value(environmentWindow);
            run.Complaints.push_back(
                Complaint("XSCREENSAVER_WINDOW", "holds no window id", &value, ""));
        } else {
            run.Window = *id;
        }
    }
    return run;
}
