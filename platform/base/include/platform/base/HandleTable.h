#pragma once

// Objects named by handles the way windows are: a handle is a slot of the table, the slot's
// generation and the table's kind. A slot is used again once its object is gone, under a new
// generation, so a stale handle never names a later object; the kind keeps a handle of one table
// (a device context) from naming an object of another (a brush). The table does not own the
// objects: whoever adds one removes it before deleting it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The kind each table's handles carry (at most 16), one per table.
enum class HandleKind : unsigned {
    Window = 0,
    DeviceContext = 1,
    DrawingObject = 2,
    Icon = 3,
};

template <typename T> class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : m_kind(static_cast<unsigned>(kind) & 0xF) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Names the object; its handle.
    void* add(T* object) {
        const std::size_t slot = takeSlot();
        m_slots[slot].object = object;
        ++m_count;
        return handleFor(slot, m_slots[slot].generation);
    }

    // Names an object made for its handle: make(handle) gives it (null: nothing is named).
    template <typename Make> T* addMade(Make&& make) {
        const std::size_t slot = takeSlot();
        T* const object = make(handleFor(slot, m_slots[slot].generation));
        if (!object) {
            m_free.push_back(slot);
            return nullptr;
        }
        m_slots[slot].object = object;
        ++m_count;
        return object;
    }

    // The object the handle names, or null (a handle of another table, stale, or made up).
    T* find(const void* handle) const {
        const auto value = reinterpret_cast<std::uintptr_t>(handle);
        if ((value & 0xF) != m_kind)
            return nullptr;
        const std::uintptr_t index = (value & 0xFFFFFFFFu) >> 4;
        if (index == 0 || index > m_slots.size())
            return nullptr;
        const Slot& s = m_slots[index - 1];
        return s.generation == static_cast<std::uint32_t>(value >> 32) ? s.object : nullptr;
    }

    // The handle names nothing from now on.
    void remove(const void* handle) {
        if (!find(handle))
            return;
        const std::size_t slot =
            ((reinterpret_cast<std::uintptr_t>(handle) & 0xFFFFFFFFu) >> 4) - 1;
        m_slots[slot].object = nullptr;
        ++m_slots[slot].generation;
        m_free.push_back(slot);
        --m_count;
    }

    std::size_t size() const { return m_count; }

    template <typename F> void forEach(F&& visit) const {
        for (const Slot& s : m_slots)
            if (s.object)
                visit(s.object);
    }

private:
    static_assert(sizeof(std::uintptr_t) == 8, "handles carry a generation in their upper half");

    struct Slot {
        T* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::size_t takeSlot() {
        if (!m_free.empty()) {
            const std::size_t slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        m_slots.push_back(Slot{});
        return m_slots.size() - 1;
    }

    void* handleFor(std::size_t slot, std::uint32_t generation) const {
        return reinterpret_cast<void*>((static_cast<std::uintptr_t>(generation) << 32) |
                                       (static_cast<std::uintptr_t>(slot + 1) << 4) | m_kind);
    }

    std::uintptr_t m_kind;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_count = 0;
};

} // namespace platform
