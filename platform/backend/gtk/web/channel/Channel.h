#pragma once

// The private channel between the browser control's engine (in the program) and the program's
// extension in each of the engine's web processes: a peer-to-peer D-Bus connection whose address
// the extension gets as its initialisation data. Every message is typed by its signature, so
// GDBus refuses a message of another shape before any of this code sees it.
//
// The program answers (interface kPageInterface at kPagePath):
//   Hello(t page)                                    a web process shows the page now
//   ReadExternal(t page, t frame, s name) -> (u kind, (uv) value)
//                                                    window.external.NAME read by page script
//   CallExternal(t page, t frame, s name, a(uv) arguments) -> ((uv) result)
//                                                    a method of window.external called
//   FrameCommitted(t page, t frame, s uri)           a frame's new document (not the top one)
//   FrameLoaded(t page, t frame, s uri)              that document's load event
//   LinkClicked(t page, t document, u element)       a subscribed link was clicked
// The extension answers (interface kDocumentInterface at kDocumentPath):
//   Elements(t page) -> (t document, a(ubs) elements) the top document's elements, in order:
//                                                    number, is a link, address
//   Subscribe(t page, t document, u element, b on) -> (b done)
//                                                    a link's clicks reported, or no more
//
// A value crossing the channel is (uv): its kind (ValueKind) and a variant of the kind's type.

#include <cstddef>
#include <cstdint>

namespace platform::gtk::channel {

inline constexpr char kPagePath[] = "/org/tarnwick/Login/Page";
inline constexpr char kPageInterface[] = "org.tarnwick.Login.Page";
inline constexpr char kDocumentPath[] = "/org/tarnwick/Login/Document";
inline constexpr char kDocumentInterface[] = "org.tarnwick.Login.Document";

// The kinds of value and their variant's type: undefined "y" (0), null "y" (0), boolean "b",
// number "d", string "s".
enum class ValueKind : std::uint32_t {
    Undefined = 0,
    Null = 1,
    Boolean = 2,
    Number = 3,
    String = 4
};

// What a read of window.external.NAME found.
enum class ReadKind : std::uint32_t { Unknown = 0, Value = 1, Callable = 2 };

// Bounds on what a page can make cross the channel, and what happens past them:
// - a property name longer than kMaxNameBytes (UTF-8) is not asked for: it reads undefined;
inline constexpr std::size_t kMaxNameBytes = 1024;
// - a call with more than kMaxArguments arguments, or whose texts together pass kMaxTextBytes,
//   is not made: it returns undefined;
inline constexpr std::size_t kMaxArguments = 64;
inline constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;
// - elements of the top document past the first kMaxElements are skipped by the walk, and a
//   link whose address passes kMaxHrefBytes is skipped too (it is never subscribed);
inline constexpr std::size_t kMaxElements = 100000;
inline constexpr std::size_t kMaxHrefBytes = 64 * 1024;
// - a document's frames past the first kMaxFrames get no events;
inline constexpr std::size_t kMaxFrames = 1024;
// - a frame's address longer than kMaxUriBytes reaches the program cut there.
inline constexpr std::size_t kMaxUriBytes = 64 * 1024;

// The interfaces as D-Bus introspection data, parsed once by each side.
inline constexpr char kIntrospection[] = R"xml(<node>
  <interface name="org.tarnwick.Login.Page">
    <method name="Hello"><arg type="t" name="page" direction="in"/></method>
    <method name="ReadExternal">
      <arg type="t" name="page" direction="in"/><arg type="t" name="frame" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="u" name="kind" direction="out"/><arg type="(uv)" name="value" direction="out"/>
    </method>
    <method name="CallExternal">
      <arg type="t" name="page" direction="in"/><arg type="t" name="frame" direction="in"/>
      <arg type="s" name="name" direction="in"/><arg type="a(uv)" name="arguments" direction="in"/>
      <arg type="(uv)" name="result" direction="out"/>
    </method>
    <method name="FrameCommitted">
      <arg type="t" name="page" direction="in"/><arg type="t" name="frame" direction="in"/>
      <arg type="s" name="uri" direction="in"/>
    </method>
    <method name="FrameLoaded">
      <arg type="t" name="page" direction="in"/><arg type="t" name="frame" direction="in"/>
      <arg type="s" name="uri" direction="in"/>
    </method>
    <method name="LinkClicked">
      <arg type="t" name="page" direction="in"/><arg type="t" name="document" direction="in"/>
      <arg type="u" name="element" direction="in"/>
    </method>
  </interface>
  <interface name="org.tarnwick.Login.Document">
    <method name="Elements">
      <arg type="t" name="page" direction="in"/>
      <arg type="t" name="document" direction="out"/><arg type="a(ubs)" name="elements" direction="out"/>
    </method>
    <method name="Subscribe">
      <arg type="t" name="page" direction="in"/><arg type="t" name="document" direction="in"/>
      <arg type="u" name="element" direction="in"/><arg type="b" name="on" direction="in"/>
      <arg type="b" name="done" direction="out"/>
    </method>
  </interface>
</node>)xml";

} // namespace platform::gtk::channel
