/*
 * Reports a failed check on standard error, then aborts the process.
 */
#include "platform/Verify.h"

#include <cstdio>
#include <cstdlib>

void VerifyFailed(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: VERIFY(%s) failed\n", file, line, condition);
    std::abort();
}
