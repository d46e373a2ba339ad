/*
 * Stores path strings in a deque and looks objects up through a map whose keys view those strings.
 */
#include "casualkit/engine/data/ObjectPathIndex.h"

namespace ck {

const std::string& ObjectPathIndex::Add(std::string path, SceneObject& object) {
    if (const auto it = m_paths.find(path); it != m_paths.end()) {
        it->second.ambiguous = true;
        return m_storage.emplace_back(std::move(path));
    }
    const std::string& stored = m_storage.emplace_back(std::move(path));
    // The key must view the stored copy, not the argument, which ends with the call.
    m_paths.emplace(stored, Entry{&object, false});
    return stored;
}

SceneObject* ObjectPathIndex::Find(std::string_view path, bool* ambiguous) const {
    const auto it = m_paths.find(path);
    if (it == m_paths.end()) {
        return nullptr;
    }
    // A failed lookup leaves the caller's flag untouched.
    if (ambiguous != nullptr) {
        *ambiguous = it->second.ambiguous;
    }
    return it->second.object;
}

}  // namespace ck
