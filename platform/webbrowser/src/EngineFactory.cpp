/*
 * Keeps the single engine factory a backend installed, in a function-local static, and builds
 * engines with it. Without a factory, makeEngine returns null.
 */
#include "platform/webbrowser/Engine.h"

#include <utility>

namespace platform::webbrowser {

namespace {

EngineFactory& factory() {
    static EngineFactory installed;
    return installed;
}

} // namespace

void installEngineFactory(EngineFactory made) {
    factory() = std::move(made);
}

std::unique_ptr<Engine> makeEngine(EngineClient& client, HWND window) {
    return factory() ? factory()(client, window) : nullptr;
}

} // namespace platform::webbrowser
