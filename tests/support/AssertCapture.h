#pragma once

#include "casualkit/engine/core/Assert.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck::test {

/// Records every failed CK_ASSERT while it lives instead of aborting; the code under test goes on
/// past the assertion, so a test can check both the assertion and what the code did next. Captures
/// nest: the newest records, and the one before it is back when it ends.
class AssertCapture {
public:
    AssertCapture();
    ~AssertCapture();
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;

    /// The failed assertions' messages, in order.
    const std::vector<std::string>& Messages() const { return m_messages; }
    /// True when an assertion with exactly this message failed.
    bool Has(std::string_view message) const;
    /// The last failure (condition text, file and line); default when none.
    const AssertFailure& Last() const { return m_last; }

private:
    static void Record(const AssertFailure& failure);

    std::vector<std::string> m_messages;
    AssertFailure m_last;
    AssertCapture* m_outer = nullptr;
    AssertHandler m_previous = nullptr;
};

}  // namespace ck::test
