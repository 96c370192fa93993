/*
 * Loads libcurl at run time and fills a CurlLibrary with its functions, once per process.
 * curlLibrary keeps the result of open in a function-local static, so a failed load is never
 * retried and every call gets the same pointer or nullptr.
 */
#include "CurlLibrary.h"

#include <dlfcn.h>

namespace platform::inet {

namespace {

template <typename Function> bool resolve(void* module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(module, name));
    return function != nullptr;
}

const CurlLibrary* open() {
    // Kept open for the process's life: transfers may run until its end.
    void* const module = dlopen(TARNWICK_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    static CurlLibrary library{};
    decltype(&curl_global_init) globalInit = nullptr;
    // The && chain stops at the first missing symbol, and curl_global_init runs only after every
    // function was found.
    const bool complete = resolve(module, "curl_global_init", globalInit) &&
                          resolve(module, "curl_easy_init", library.easyInit) &&
                          resolve(module, "curl_easy_setopt", library.easySetopt) &&
                          resolve(module, "curl_easy_getinfo", library.easyGetinfo) &&
                          resolve(module, "curl_easy_pause", library.easyPause) &&
                          resolve(module, "curl_easy_cleanup", library.easyCleanup) &&
                          resolve(module, "curl_multi_init", library.multiInit) &&
                          resolve(module, "curl_multi_add_handle", library.multiAddHandle) &&
                          resolve(module, "curl_multi_remove_handle", library.multiRemoveHandle) &&
                          resolve(module, "curl_multi_perform", library.multiPerform) &&
                          resolve(module, "curl_multi_poll", library.multiPoll) &&
                          resolve(module, "curl_multi_info_read", library.multiInfoRead) &&
                          resolve(module, "curl_multi_cleanup", library.multiCleanup);
    // On failure the module is closed and nullptr returned; the static library may then hold some
    // resolved pointers but is never handed out.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(module);
        return nullptr;
    }
    return &library;
}

} // namespace

const CurlLibrary* curlLibrary() {
    static const CurlLibrary* const library = open();
    return library;
}

} // namespace platform::inet
