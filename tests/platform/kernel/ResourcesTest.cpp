/*
 * Resource lookup over tables registered while the program runs. registerResourceModule turns an
 * array of entries into a module handle, and FindResourceW searches it by type and name, each
 * given as text or as a number. SizeofResource, LoadResource and LockResource then give back the
 * entry's size and bytes, and a failed search sets the last error. A second test shows that an
 * entry with a seventh field is reached only through highResolutionTwin, from the bytes of the
 * picture it belongs to, and never by its id.
 */
#include "platform/kernel/Resources.h"
#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>
#include <string>

TEST(Resources, AreFoundByTypeAndNameAsTextOrNumber) {
    static const char png[] = "png bytes";
    static const char bitmap[] = "bitmap";
    static const char named[] = "named";
    // Type and name are each text or a number; sizes leave out the terminating zero, so entry 155
    // has 9 bytes.
    static const platform::ResourceEntry entries[] = {
        {u"PNG", 0, nullptr, 155, png, sizeof png - 1},
        {nullptr, 2, nullptr, 177, bitmap, sizeof bitmap - 1},
        {u"PNG", 0, u"LOGO", 0, named, sizeof named - 1},
    };
    HMODULE module = platform::registerResourceModule(entries);

    // Lowercase "png" finds the type registered as "PNG".
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(155), u"png"); // type names ignore case
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module, found), 9u);
    EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(module, found))), 9),
              "png bytes");
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(177), RT_BITMAP), nullptr);
    EXPECT_NE(FindResourceW(module, u"logo", u"PNG"), nullptr);

    const struct {
        const char* name;
        LPCWSTR resource;
        LPCWSTR type;
        DWORD error;
    } misses[] = {
        {"bitmap asked for as PNG", MAKEINTRESOURCEW(177), u"PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"unknown id", MAKEINTRESOURCEW(156), u"PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"unknown type", MAKEINTRESOURCEW(155), RT_DIALOG, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"number asked for by text", u"155", u"PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    // A known name under the wrong type gives ERROR_RESOURCE_NAME_NOT_FOUND, a type with no
    // entries gives ERROR_RESOURCE_TYPE_NOT_FOUND, and the text "155" does not match the number
    // 155.
    for (const auto& m : misses) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(FindResourceW(module, m.resource, m.type), nullptr);
        EXPECT_EQ(GetLastError(), m.error);
    }
    // A null resource handle gives a size of 0 and no data.
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
}

TEST(Resources, APicturesHighResolutionTwinIsFoundByItsBytesOnly) {
    static const char picture[] = "picture at 1x";
    static const char twin[] = "picture at 2x, twice the size";
    static const char alone[] = "a picture without a twin";
    static const platform::ResourceEntry entries[] = {
        {u"PNG", 0, nullptr, 160, twin, sizeof twin - 1, 2}, // listed first: never found as 160
        {u"PNG", 0, nullptr, 160, picture, sizeof picture - 1},
        {u"PNG", 0, nullptr, 161, alone, sizeof alone - 1},
    };
    HMODULE module = platform::registerResourceModule(entries);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(160), u"PNG");
    ASSERT_NE(found, nullptr);
    // The comparison is by pointer: the entry's own static bytes are handed back, not the twin's.
    EXPECT_EQ(LockResource(LoadResource(module, found)), picture);

    // A copy at another address still finds the twin, so the match is on bytes rather than on
    // where they are.
    const std::string copy(picture, sizeof picture - 1); // as loaded into global memory
    const auto found2x = platform::highResolutionTwin(copy.data(), copy.size());
    ASSERT_TRUE(found2x.has_value());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(found2x->data()), found2x->size()),
              "picture at 2x, twice the size");
    EXPECT_EQ(platform::highResolutionTwin(alone, sizeof alone - 1), std::nullopt);
    // One letter in another case finds no twin: the bytes must match exactly.
    const std::string other = "picture at 1X";
    EXPECT_EQ(platform::highResolutionTwin(other.data(), other.size()), std::nullopt);
}
