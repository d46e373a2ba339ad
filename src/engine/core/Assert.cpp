/*
 * Sends failed assertions through one replaceable handler for the whole program, held as a plain
 * pointer without a lock.
 */
#include "casualkit/engine/core/Assert.h"

#include "casualkit/platform/Log.h"

#include <cstdlib>

namespace ck {
namespace {

void LogAndAbort(const AssertFailure& failure) {
    Log::Error("Assertion failed: {0} ({1}) at {2}:{3}", failure.message, failure.condition, failure.file,
               failure.line);
    std::abort();
}

// The static inside the function is set on first use, so an assertion that fails during static
// initialisation still finds a handler.
AssertHandler& Handler() {
    static AssertHandler handler = &LogAndAbort;
    return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler& current = Handler();
    const AssertHandler previous = current;
    // Null is swapped for the default here, so AssertFailed can call the handler without a check.
    current = handler != nullptr ? handler : &LogAndAbort;
    return previous;
}

namespace detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    Handler()(AssertFailure{condition, message, file, line});
}

}  // namespace detail
}  // namespace ck
