/*
 * A test-wide environment that, before any test runs, registers the program's resources plus one
 * extra PNG strip under kTestStrip, then the user32 library.
 */
#include "tests/ui/SkinResources.h"

#include "res/ResourceTable.h"
#include "tests/support/TempDir.h"

#include "platform/kernel/Resources.h"
#include "platform/user/Layered.h"
#include "platform/user/Screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SkinResources : public ::testing::Environment {
public:
    void SetUp() override {
        m_strip =
            testing_support::readFile(std::string(TARNWICK_TEST_INPUTS) + "/strip-74x105.png");
        const auto program = tarnwickResources();
        m_entries.assign(program.begin(), program.end());
        // The entry points into m_strip's bytes, so m_strip is kept as a member to stay valid
        // after SetUp returns.
        m_entries.push_back(
            {u"PNG", 0, nullptr, static_cast<WORD>(kTestStrip), m_strip.data(), m_strip.size()});
        platform::registerResourceModule(m_entries);
        platform::user::registerUser32Library();
    }

private:
    std::string m_strip;
    std::vector<platform::ResourceEntry> m_entries;
};

// Registered during static initialisation; gtest takes ownership and calls SetUp before the first
// test.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SkinResources);

} // namespace
