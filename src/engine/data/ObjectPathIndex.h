#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ck {

class SceneObject;

/// The objects of one scene or template file by their path from the file's roots ("Player/Model").
/// When two objects share a path, the first made wins and the path is marked ambiguous.
class ObjectPathIndex {
public:
    /// Adds an object under `path`; returns the index's own copy of the path.
    const std::string& Add(std::string path, SceneObject& object);
    /// The object at `path`; null when there is none. `ambiguous` tells whether several share it.
    SceneObject* Find(std::string_view path, bool* ambiguous = nullptr) const;
    std::size_t Size() const { return m_paths.size(); }

private:
    struct Entry {
        SceneObject* object = nullptr;
        bool ambiguous = false;
    };
    std::deque<std::string> m_storage;  // the paths; they stay put while more are added
    std::unordered_map<std::string_view, Entry> m_paths;
};

}  // namespace ck
