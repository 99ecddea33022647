#pragma once

// GLACIMO_VERIFY(condition) checks a contract that a comment states, such as "Callers clip.":
// where NDEBUG is not defined (the Debug and sanitizer builds) a false condition is named on
// standard error and the program aborts; where it is (the builds that ship), the condition is not
// even evaluated, so that no check costs the tick anything.
#ifdef NDEBUG
#define GLACIMO_VERIFY(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define GLACIMO_VERIFY(condition)                                                                  \
    ((condition) ? static_cast<void>(0) : VerifyFailed(#condition, __FILE__, __LINE__))
#endif

[[noreturn]] void VerifyFailed(const char* condition, const char* file, int line) noexcept;
