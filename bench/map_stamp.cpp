// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program by bench/startup.sh: on the program's first request to map a
// window it writes the steady-clock time (microseconds, the clock the probe uses) to the
// file named by VELMORA_MAP_STAMP, then forwards the request to libxcb unchanged.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

extern "C" {

struct xcb_connection_t;
struct xcb_void_cookie_t
{
    unsigned int sequence;
};

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, unsigned int window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, unsigned int);
    static const auto next = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    static bool stamped = false;
    if (!stamped) {
        stamped = true;
        const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        if (const char* path = std::getenv("VELMORA_MAP_STAMP")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", now);
                std::fclose(file);
            }
        }
    }
    return next(connection, window);
}
}
