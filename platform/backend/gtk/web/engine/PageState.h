#pragma once

// What the engine keeps about the page it shows, between the view's signals and the extension's
// messages: the elements of the top document it named for the control, the frames it numbered,
// and whether page script is waiting for the program. Plain C++: the rules of the page channel
// without a display or a web process.

#include "platform/webbrowser/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {

class PageState {
public:
    // An element of the extension's document, by the document's own number.
    struct PageElement {
        std::uint32_t number = 0;
        bool isLink = false;
        std::u16string href;
    };
    // Where an element named for the control lies: the extension's document and number.
    struct Place {
        std::uint64_t document = 0;
        std::uint32_t element = 0;
        bool operator==(const Place&) const = default;
    };

    // A new top document committed, or the web process that showed the page ended: what was
    // known of the old one (its elements' names, its frames' numbers) is dropped, and answers
    // asked for before are not taken.
    void documentCommitted();
    // Changes with every documentCommitted: an answer asked for under another one is stale.
    std::uint64_t generation() const { return m_generation; }

    // Page script waits for the program while it answers one of its calls (calls stack when the
    // answer runs a nested loop). While it waits, the program asks the page nothing: the page
    // could not answer before its own call returns. The state may go before the call ends.
    class Answering {
    public:
        explicit Answering(std::shared_ptr<int> depth) : m_depth(std::move(depth)) { ++*m_depth; }
        ~Answering() { --*m_depth; }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        std::shared_ptr<int> m_depth;
    };
    Answering answering() { return Answering(m_answering); }
    bool answeringPage() const { return *m_answering > 0; }

    // The control's number of a frame of the page (from 1; 0 is the top page), the same while
    // the top document lives; nothing for frames past the channel's bound.
    std::optional<int> frameNumber(std::uint64_t frame);

    // The extension's elements of `document`, named by numbers of the engine's own: the same
    // element keeps its name while its document is the current one, and no name is used twice.
    // Elements of a document other than the one named before (since the last commit) replace
    // that one's names.
    std::vector<webbrowser::ElementInfo> name(std::uint64_t document,
                                              const std::vector<PageElement>& elements);
    // Where a named element lies; nothing for an element of an earlier document.
    std::optional<Place> placeOf(int element) const;
    // The name of the extension's element; nothing when its document is not the current one.
    std::optional<int> nameOf(std::uint64_t document, std::uint32_t element) const;

private:
    void forgetElements();

    std::uint64_t m_generation = 0;
    std::shared_ptr<int> m_answering = std::make_shared<int>(0);
    std::map<std::uint64_t, int> m_frames;
    int m_lastFrame = 0;
    std::optional<std::uint64_t> m_document;
    std::map<std::uint32_t, int> m_names;
    std::map<int, std::uint32_t> m_elements;
    int m_lastName = 0;
};

} // namespace platform::gtk
