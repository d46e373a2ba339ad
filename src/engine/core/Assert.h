#pragma once

namespace ck {

/// Where a failed assertion is: the condition's text, the message and the source place.
struct AssertFailure {
    const char* condition = "";
    const char* message = "";
    const char* file = "";
    int line = 0;
};

/// Called when a CK_ASSERT fails. The default handler logs the failure with its file and line, then
/// aborts. A handler that returns lets the program go on past the assertion (tests record instead).
using AssertHandler = void (*)(const AssertFailure& failure);

/// Installs `handler` (null restores the default) and returns the one it replaces. Main thread only.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace detail

}  // namespace ck

/// Programmer errors: a broken invariant of the code, never bad designer data (that is logged and
/// answered with the neutral value). `CK_ASSERT(index < size, "list index out of range")` calls the
/// assert handler when the condition is false. Debug builds only: with NDEBUG (release) the condition
/// is not evaluated, so it must have no effect the program relies on.
#ifdef NDEBUG
#define CK_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define CK_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::ck::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
