#pragma once

namespace ck {
struct FieldInfo;
class TypeRegistry;
}  // namespace ck

namespace ck::viewer {

/// Draws one described field of a component in the inspector, editable where it is a plain value
/// (flags, numbers, texts, choices, vectors, colours, rotations); other values (lists, references,
/// wired listeners, assets) are shown as the text a scene file would hold.
class FieldEditor {
public:
    explicit FieldEditor(const TypeRegistry& registry) : m_registry(registry) {}

    /// `owner` points at the described type that holds the field. True when the value was changed.
    bool Draw(const FieldInfo& field, void* owner) const;

private:
    const TypeRegistry& m_registry;
};

}  // namespace ck::viewer
