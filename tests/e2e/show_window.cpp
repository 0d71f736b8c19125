// SPDX-License-Identifier: MIT
// Does to the game's window, from another process, what the buttons of its title bar and a drag
// of its edge do, and tells where it is, as Windows has it:
//
//   show_window maximise | minimise | restore     ShowWindow, as the title bar's buttons
//   show_window size WIDTH HEIGHT                 the whole window's new size, its corner kept
//   show_window where                             "normal|maximised|minimised X Y WIDTH HEIGHT":
//                                                 the window's corner, and its client area's size
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: show_window maximise|minimise|restore|where|size WIDTH HEIGHT\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    HWND window = FindWindowW(nullptr, L"Delivery app title");
    if (!window) {
        std::fprintf(stderr, "show_window: no window titled \"Delivery app title\"\n");
        return 1;
    }
    const char *command = argv[1];
    // Asynchronously, as another process's window is best shown: the game answers in its own time.
    if (std::strcmp(command, "maximise") == 0)
        return ShowWindowAsync(window, SW_MAXIMIZE) ? 0 : 1;
    if (std::strcmp(command, "minimise") == 0)
        return ShowWindowAsync(window, SW_MINIMIZE) ? 0 : 1;
    if (std::strcmp(command, "restore") == 0)
        return ShowWindowAsync(window, SW_RESTORE) ? 0 : 1;
    if (std::strcmp(command, "size") == 0 && argc == 4) {
        const int width = std::atoi(argv[2]);
        const int height = std::atoi(argv[3]);
        return SetWindowPos(window, nullptr, 0, 0, width, height,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS)
            ? 0
            : 1;
    }
    if (std::strcmp(command, "where") == 0) {
        RECT outer;
        RECT client;
        if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client))
            return 1;
        const char *state = IsIconic(window) ? "minimised"
            : IsZoomed(window)               ? "maximised"
                                             : "normal";
        std::printf("%s %ld %ld %ld %ld\n", state, outer.left, outer.top,
                    client.right - client.left, client.bottom - client.top);
        return 0;
    }
    return usage();
}
