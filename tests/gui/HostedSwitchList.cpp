// Prints the switches of the run inside a host's window as the usage writes them, one a line
// ("--window-id ID"), from the table that the parser and the usage read: the command-line test
// looks for each in --help and in the manual page.
#include "host/HostedRun.h"

#include <cstdio>

int main() {
    for (const HostedSwitch& s : HostedSwitches()) {
        std::puts(WrittenSwitch(s).c_str());
    }
    return 0;
}
