#include "casualkit/engine/core/Object.h"

namespace ck {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// One table for the whole process: a Ref read after its engine went away still resolves to null.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    std::uint32_t index = 0;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    m_id = ObjectId{index, slot.generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[m_id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "no object".
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    table.freeSlots.push_back(m_id.index);
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.generation == 0 || id.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace ck
