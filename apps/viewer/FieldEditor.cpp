/*
 * Draws one ImGui widget for a field, chosen by the kind of its type, and writes edits straight
 * into the owner's memory. Most kinds give ImGui a pointer to the value itself; integers, enums
 * and rotations go through a local copy that is converted back only when the widget reports a
 * change. A kind without its own case is shown as read-only text.
 */
#include "FieldEditor.h"

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueWriter.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>

namespace ck::viewer {

bool FieldEditor::Draw(const FieldInfo& field, void* owner) const {
    // The pointer is untyped, so each cast below relies on the field's kind matching what is
    // really stored there.
    void* value = field.Get(owner);
    // ImGui also derives the widget's ID from the label, so a caller drawing equal field names for
    // several owners must give each its own ID scope.
    const char* label = field.name.c_str();
    bool changed = false;
    switch (field.type->Kind()) {
        case FieldKind::Bool:
            changed = ImGui::Checkbox(label, static_cast<bool*>(value));
            break;
        case FieldKind::Int: {
            const auto& type = static_cast<const IntValueType&>(*field.type);
            // ImGui edits an int; wider integers are clamped to its range on the way.
            const std::int64_t current = type.Get(value);
            // A stored 3000000000 is shown as 2147483647, but the stored value stays as it is
            // until the user drags.
            int shown = static_cast<int>(std::clamp<std::int64_t>(current, INT32_MIN, INT32_MAX));
            if (ImGui::DragInt(label, &shown)) {
                // The second clamp keeps the result inside the field's own type: where Max() is
                // 255, a drag to 300 stores 255. The field still counts as changed.
                type.Set(value, std::clamp<std::int64_t>(shown, type.Min(), type.Max()));
                changed = true;
            }
            break;
        }
        case FieldKind::Float:
            changed = ImGui::DragFloat(label, static_cast<float*>(value), 0.05f);
            break;
        case FieldKind::Double:
            changed = ImGui::InputDouble(label, static_cast<double*>(value));
            break;
        case FieldKind::String:
            changed = ImGui::InputText(label, static_cast<std::string*>(value));
            break;
        case FieldKind::Enum: {
            const auto& type = static_cast<const EnumValueType&>(*field.type);
            const std::int32_t current = type.Get(value);
            const std::string preview(type.Info().NameOf(current));
            // A number without a name in the enum is previewed as digits. The temporary string
            // lives until the whole condition is evaluated, so its pointer stays valid during the
            // call.
            if (ImGui::BeginCombo(label,
                                  preview.empty() ? std::to_string(current).c_str() : preview.c_str())) {
                for (const auto& [name, number] : type.Info().Values()) {
                    if (ImGui::Selectable(name.c_str(), number == current)) {
                        type.Set(value, number);
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::Vector2:
            // Passing the address of x works because the components lie next to each other as
            // floats.
            changed = ImGui::DragFloat2(label, &static_cast<Vec2*>(value)->x, 0.05f);
            break;
        case FieldKind::Vector3:
            changed = ImGui::DragFloat3(label, &static_cast<Vec3*>(value)->x, 0.05f);
            break;
        case FieldKind::Vector4:
            changed = field.color ? ImGui::ColorEdit4(label, &static_cast<Vec4*>(value)->x)
                                  : ImGui::DragFloat4(label, &static_cast<Vec4*>(value)->x, 0.05f);
            break;
        case FieldKind::Rotation: {
            auto* rotation = static_cast<Quat*>(value);
            // The angles are worked out anew each frame and written back only after a drag, so
            // merely showing a rotation does not alter it through rounding. After an edit, the
            // same rotation may come back as different angles.
            Vec3 degrees = math::EulerAngles(*rotation);
            if (ImGui::DragFloat3(label, &degrees.x, 0.5f)) {
                *rotation = math::Euler(degrees);
                changed = true;
            }
            break;
        }
        default: {
            ValueWriter writer(m_registry, ValueWriter::Options{/*enumsByName=*/true});
            writer.WriteValue(*field.type, value);
            ImGui::LabelText(label, "%s", writer.Text().c_str());
            break;
        }
    }
    // IsItemHovered asks about the last item submitted, so this must stay directly after the
    // switch.
    if (!field.doc.empty() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", field.doc.c_str());
    }
    return changed;
}

}  // namespace ck::viewer
