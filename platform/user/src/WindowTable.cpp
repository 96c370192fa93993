#include "WindowTable.h"

#include <algorithm>
#include <memory>

namespace platform::user {

namespace {

struct Slot {
    std::unique_ptr<Window> window;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
    std::vector<std::unique_ptr<Window>> retired;
    int deliveries = 0;
};

Table& table() {
    static Table t;
    return t;
}

// A handle is (generation << 32) | ((slot + 1) << 4): never null, never one of the special
// insert-after values, and different for every window the slot ever holds.
static_assert(sizeof(std::uintptr_t) == 8, "handles carry a generation in their upper half");

HWND handleFor(std::size_t slot, std::uint32_t generation) {
    return reinterpret_cast<HWND>((static_cast<std::uintptr_t>(generation) << 32) |
                                  (static_cast<std::uintptr_t>(slot + 1) << 4));
}

bool decode(HWND handle, std::size_t& slot, std::uint32_t& generation) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if ((value & 0xF) != 0)
        return false;
    const std::uintptr_t index = (value & 0xFFFFFFFFu) >> 4;
    if (index == 0)
        return false;
    slot = index - 1;
    generation = static_cast<std::uint32_t>(value >> 32);
    return true;
}

} // namespace

Window* WindowTable::find(HWND handle) {
    std::size_t slot = 0;
    std::uint32_t generation = 0;
    Table& t = table();
    if (!decode(handle, slot, generation) || slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation && s.window ? s.window.get() : nullptr;
}

Window* WindowTable::create(WNDPROC procedure, UINT classStyle, void* classBrush,
                            std::u16string className, Window* parent, Window* owner) {
    Table& t = table();
    std::size_t slot = t.slots.size();
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    s.window = std::make_unique<Window>(handleFor(slot, s.generation), procedure, classStyle,
                                        classBrush, std::move(className));
    Window* w = s.window.get();
    w->m_parent = parent;
    w->m_owner = owner;
    if (parent)
        parent->m_children.push_back(w);
    else
        topLevels().push_back(w);
    return w;
}

void WindowTable::retire(Window* window) {
    std::size_t slot = 0;
    std::uint32_t generation = 0;
    Table& t = table();
    if (!window->m_alive || !decode(window->handle(), slot, generation))
        return;
    ZOrder::remove(window);
    for (Window* other : all())
        if (other->m_owner == window)
            other->m_owner = nullptr;
    window->m_alive = false;
    Slot& s = t.slots[slot];
    t.retired.push_back(std::move(s.window));
    ++s.generation;
    t.freeSlots.push_back(slot);
    collect();
}

void WindowTable::collect() {
    if (table().deliveries == 0)
        table().retired.clear();
}

std::vector<Window*> WindowTable::all() {
    std::vector<Window*> out;
    for (Slot& s : table().slots)
        if (s.window)
            out.push_back(s.window.get());
    return out;
}

DeliveryScope::DeliveryScope() {
    ++table().deliveries;
}

DeliveryScope::~DeliveryScope() {
    --table().deliveries;
    WindowTable::collect();
}

Window* windowOf(HWND handle) {
    return WindowTable::find(handle);
}

std::vector<Window*>& topLevels() {
    static std::vector<Window*> all;
    return all;
}

} // namespace platform::user
