// What every backend on a POSIX system does alike: the arguments, which the system keeps nowhere
// for the program, and the upper-casing of an ANSI code page that is plain ASCII here.
#include "platform/Backend.h"

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

void Backend::TakeArguments(int argc, char** argv) {
    Arguments().assign(argv, argv + argc);
}

std::vector<std::string> Backend::ParamStrs() {
    return Arguments();
}

std::string Backend::ProgramPath() {
    return Arguments().empty() ? std::string() : Arguments().front();
}

std::string Backend::AnsiUpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return text;
}
