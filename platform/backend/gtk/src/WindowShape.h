#pragma once

// A presented window's shape and the picture it was made from, in the picture's pixels (which may
// be several per unit of the window: a dense screen). It is current only for the picture's serial
// it was made from, with no damage noted since and no reason to make it anew (a new size, a
// window realized again); otherwise the caller works out the part to redo. Damage is noted in
// the window's units; the part to redo is given in the picture's pixels.

#include "platform/base/Geometry.h"
#include "platform/gdi/Handles.h"

#include <cairo.h>
#include <cstdint>
#include <optional>

namespace platform::gtk {

class WindowShape {
public:
    // Whether the shape stands for the picture of this serial as it is.
    bool currentFor(std::uint64_t serial) const {
        return m_region && !m_anew && m_serial == serial;
    }
    // The picture's pixels per unit the shape is made at; another makes it anew.
    void atScale(int scale) {
        if (scale != m_scale)
            m_anew = true;
        m_scale = scale;
    }
    int scale() const { return m_scale; }

    // The picture changed over the area (the window's coordinates).
    void damage(const RECT& area) { m_damaged = m_damaged ? unionOf(*m_damaged, area) : area; }
    // The shape is to be made again from the whole picture.
    void makeAnew() { m_anew = true; }
    // The damage noted is in the shape already (the picture's serial has not moved since).
    void damageCovered() { m_damaged.reset(); }

    // What is to be worked out again: the damaged area, when the rest of the shape is current;
    // nothing when the whole shape is to be made (there is none yet, or it is to be made anew).
    std::optional<RECT> partToRedo() const {
        if (!m_region || m_anew || !m_damaged)
            return std::nullopt;
        const RECT& d = *m_damaged;
        return RECT{d.left * m_scale, d.top * m_scale, d.right * m_scale, d.bottom * m_scale};
    }
    // The whole shape, made from the picture of this serial.
    void made(cairo_region_t* region, std::uint64_t serial) {
        m_region.reset(region);
        settle(serial);
    }
    // The part to redo, worked out again from the picture of this serial.
    void patched(const RECT& area, const cairo_region_t* part, std::uint64_t serial) {
        const cairo_rectangle_int_t rect{area.left, area.top, width(area), height(area)};
        cairo_region_subtract_rectangle(m_region.get(), &rect);
        cairo_region_union(m_region.get(), part);
        settle(serial);
    }

    const cairo_region_t* region() const { return m_region.get(); }

private:
    void settle(std::uint64_t serial) {
        m_serial = serial;
        m_damaged.reset();
        m_anew = false;
    }

    CairoRegion m_region;
    std::uint64_t m_serial = 0;
    std::optional<RECT> m_damaged; // in units
    bool m_anew = false;
    int m_scale = 1;
};

} // namespace platform::gtk
