#include "casualkit/engine/core/ScopedConnection.h"

#include <utility>

namespace ck {

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept
    : m_list(std::move(other.m_list)),
      m_id(std::exchange(other.m_id, 0)),
      m_skipRemoval(std::exchange(other.m_skipRemoval, nullptr)) {}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
        Release();
        m_list = std::move(other.m_list);
        m_id = std::exchange(other.m_id, 0);
        m_skipRemoval = std::exchange(other.m_skipRemoval, nullptr);
    }
    return *this;
}

void ScopedConnection::Release() {
    // The rule is asked at the moment of release, not when connecting: a manager may start shutting
    // down while its subscribers are still live.
    if (const std::shared_ptr<detail::ConnectionList> list = m_list.lock()) {
        if (m_skipRemoval == nullptr || !m_skipRemoval()) {
            list->Remove(m_id);
        }
    }
    m_list.reset();
    m_id = 0;
    m_skipRemoval = nullptr;
}

}  // namespace ck
