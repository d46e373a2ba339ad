/*
 * Diverts failed assertions into the newest live capture: the constructor swaps in its own
 * handler, and the destructor puts the outer one back.
 */
#include "support/AssertCapture.h"

#include <algorithm>

namespace ck::test {
namespace {

AssertCapture* g_current = nullptr;

}  // namespace

AssertCapture::AssertCapture() : m_outer(g_current), m_previous(SetAssertHandler(&AssertCapture::Record)) {
    g_current = this;
}

AssertCapture::~AssertCapture() {
    // Both swaps are undone here, so captures must end in reverse order of creation.
    SetAssertHandler(m_previous);
    g_current = m_outer;
}

bool AssertCapture::Has(std::string_view message) const {
    return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
}

void AssertCapture::Record(const AssertFailure& failure) {
    g_current->m_messages.emplace_back(failure.message);
    g_current->m_last = failure;
}

}  // namespace ck::test
