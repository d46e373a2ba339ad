/*
 * Keeps the chosen index within the option list and reports changes made through SetValue. Both
 * setters share one clamp, and CaptionText turns the index back into text.
 */
#include "casualkit/engine/ui/Dropdown.h"

#include "casualkit/engine/data/TypeBuilder.h"

#include <algorithm>

namespace ck {

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, SetValue(9) stays at 2 and runs
    // nothing.
    if (value != before) {
        onValueChanged.Invoke(value);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The max keeps the upper bound at 0 for an empty list, since std::clamp needs low <= high.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    value = std::clamp(index, 0, last);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
}

std::string Dropdown::CaptionText() const {
    // The fields are public, so value can be out of range without passing through a setter.
    if (value < 0 || static_cast<std::size_t>(value) >= options.size()) {
        return {};
    }
    return options[static_cast<std::size_t>(value)];
}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Selectable>();
    type.Doc("A drop-down list; one option is chosen.");
    type.Field("options", &Dropdown::options).Doc("Option texts, in order. Default empty.");
    type.Field("value", &Dropdown::value).Min(0).Doc("Index of the chosen option. Default 0.");
    type.Field("onValueChanged", &Dropdown::onValueChanged)
        .Doc("Run with the new index whenever SetValue changes it.");
    type.Operation("SetValue", &Dropdown::SetValue, "Chooses an option, notifying when it changes.");
}

}  // namespace ck
