#include "WindowTable.h"

#include "platform/base/HandleTable.h"

#include <algorithm>
#include <memory>

namespace platform::user {

namespace {

// Window handles are the handle table's of their own kind: never null, never one of the special
// insert-after values (their low four bits are clear), and different for every window a slot
// ever holds. The table names the windows; the live and the retired ones are owned here.
struct Table {
    HandleTable<Window> handles{HandleKind::Window};
    std::vector<std::unique_ptr<Window>> live;
    std::vector<std::unique_ptr<Window>> retired;
    int deliveries = 0;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Window* WindowTable::find(HWND handle) {
    return table().handles.find(handle);
}

Window* WindowTable::create(WNDPROC procedure, UINT classStyle, void* classBrush,
                            std::u16string className, Window* parent, Window* owner) {
    Table& t = table();
    Window* w = t.handles.addMade([&](void* handle) {
        t.live.push_back(std::make_unique<Window>(static_cast<HWND>(handle), procedure, classStyle,
                                                  classBrush, std::move(className)));
        return t.live.back().get();
    });
    w->m_parent = parent;
    w->m_owner = owner;
    if (parent)
        parent->m_children.push_back(w);
    else
        topLevels().push_back(w);
    return w;
}

void WindowTable::retire(Window* window) {
    Table& t = table();
    if (!window->m_alive || t.handles.find(window->handle()) != window)
        return;
    ZOrder::remove(window);
    for (Window* other : all())
        if (other->m_owner == window)
            other->m_owner = nullptr;
    window->m_alive = false;
    t.handles.remove(window->handle());
    const auto owned = std::find_if(t.live.begin(), t.live.end(),
                                    [window](const auto& w) { return w.get() == window; });
    if (owned != t.live.end()) {
        t.retired.push_back(std::move(*owned));
        t.live.erase(owned);
    }
    collect();
}

void WindowTable::collect() {
    if (table().deliveries == 0)
        table().retired.clear();
}

std::vector<Window*> WindowTable::all() {
    std::vector<Window*> out;
    table().handles.forEach([&out](Window* w) { out.push_back(w); });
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
