#pragma once

#include <string_view>

namespace ck {

/// Guards a reaction that can set itself off again: an action list whose listener presses a button
/// that invokes the same list, two buttons pressing each other, an event whose handler raises it
/// again. Each guarded call is one link of a chain (the calls in progress); a call that finds its
/// own key already kMaxDepth times on the chain is refused, once, with an error naming it and one
/// turn of the loop, instead of running until the stack overflows.
///
///     ReentryGuard guard(this, "Canvas/Play:Button.onClick");
///     if (guard.Refused()) {
///         return;
///     }
///
/// A null key adds a link that is only named in the chain (the listener being called, named by its
/// target and its operation, joined with a dot only when a loop is reported). Labels are borrowed:
/// they must outlive the guard. Main thread only.
class ReentryGuard {
public:
    /// Nested calls of one key that are allowed; the next one is refused.
    static constexpr int kMaxDepth = 8;

    ReentryGuard(const void* key, std::string_view label, std::string_view member = {});
    ~ReentryGuard();
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    bool Refused() const { return m_refused; }

private:
    bool m_refused = false;
};

}  // namespace ck
