/*
 * Numbers frames and elements for the control between commits of the top document.
 * documentCommitted drops both maps and bumps the generation, but the last numbers used keep
 * rising, so numbers are never reused. name maps the extension's element numbers of one document
 * to engine names; placeOf and nameOf translate back and forth through two mirrored maps.
 */
#include "PageState.h"

#include "../channel/Channel.h"

namespace platform::gtk {

void PageState::documentCommitted() {
    // A caller that recorded the old generation before a nested wait sees the change and discards
    // its answer.
    ++m_generation;
    m_frames.clear();
    forgetElements();
}

void PageState::forgetElements() {
    m_document.reset();
    m_names.clear();
    m_elements.clear();
}

std::optional<int> PageState::frameNumber(std::uint64_t frame) {
    const auto found = m_frames.find(frame);
    if (found != m_frames.end())
        return found->second;
    // Frames already numbered keep their number at the bound; only new ones get nothing.
    if (m_frames.size() >= channel::kMaxFrames)
        return std::nullopt;
    // Numbers go on rising across documents: a frame of an earlier document never shares one.
    return m_frames[frame] = ++m_lastFrame;
}

// Example: doc 7 with elements 10, 20 gives names 1, 2; doc 7 again with 20, 30 gives 2, 3; doc 8
// forgets these and starts at 4.
std::vector<webbrowser::ElementInfo> PageState::name(std::uint64_t document,
                                                     const std::vector<PageElement>& elements) {
    if (m_document != document) {
        forgetElements();
        m_document = document;
    }
    std::vector<webbrowser::ElementInfo> named;
    for (const PageElement& element : elements) {
        // The bound counts the names returned in this call, not all the names kept.
        if (named.size() >= channel::kMaxElements)
            break;
        auto [entry, fresh] = m_names.try_emplace(element.number, 0);
        if (fresh) {
            entry->second = ++m_lastName;
            // The reverse map lets placeOf find the extension's number from a name.
            m_elements[entry->second] = element.number;
        }
        named.push_back({entry->second, element.isLink, element.href});
    }
    return named;
}

std::optional<PageState::Place> PageState::placeOf(int element) const {
    const auto found = m_elements.find(element);
    // Also nothing when no document is named yet or since the last commit.
    if (found == m_elements.end() || !m_document)
        return std::nullopt;
    return Place{*m_document, found->second};
}

std::optional<int> PageState::nameOf(std::uint64_t document, std::uint32_t element) const {
    if (m_document != document)
        return std::nullopt;
    const auto found = m_names.find(element);
    return found == m_names.end() ? std::nullopt : std::optional(found->second);
}

} // namespace platform::gtk
