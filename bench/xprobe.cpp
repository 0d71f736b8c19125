// SPDX-License-Identifier: MIT
// Whole-program timings of a window in an X server, seen from the server's side: XDamage tells
// when pixels change, XTest presses the mouse. Run it inside Xvfb (bench/run.sh does).
//
//   xprobe start TITLE -- COMMAND...
//       starts COMMAND and prints: ms from start to the window's first paint, resident KiB at
//       that moment, and ms of CPU the process used over 5 idle seconds (from 1 s after the
//       first paint).
//   xprobe clicks TITLE PRESSES -- COMMAND...
//       starts COMMAND, presses cells of a 3 x 3 board of 100 x 100 cells 240 below the top and
//       centred (the game's layout, which the floor copies), and prints for each press the ms
//       from the click to the last change of that cell's pixels. Between games it types Ctrl+N.
//   xprobe first TITLE X Y -- COMMAND...
//       starts COMMAND and prints the colour (RRGGBB, hexadecimal) of the window's first paint at
//       the point X, Y of the window, then ends COMMAND: what the program shows before anything
//       could change it (the whole-program tests use it).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "xprobe: %s\n", message.c_str());
    std::exit(2);
}

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool intersects(const XRectangle &other) const
    {
        return other.x < x + width && x < other.x + other.width && other.y < y + height
            && y < other.y + other.height;
    }
};

class Probe
{
public:
    Probe()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            die("no X display");
        m_root = DefaultRootWindow(m_display);
        int damageError = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError))
            die("the X server has no DAMAGE extension");
        int xtest[4];
        if (!XTestQueryExtension(m_display, &xtest[0], &xtest[1], &xtest[2], &xtest[3]))
            die("the X server has no XTEST extension");
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        // Damage on the root window reports drawing in every window on it.
        m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
        XSync(m_display, False);
    }

    ~Probe()
    {
        if (m_child > 0) {
            kill(m_child, SIGTERM);
            waitpid(m_child, nullptr, 0);
        }
        XDamageDestroy(m_display, m_damage);
        XCloseDisplay(m_display);
    }

    Clock::time_point start(char **command)
    {
        const Clock::time_point started = Clock::now();
        m_child = fork();
        if (m_child == 0) {
            // What the program writes is not measured here.
            const int nothing = open("/dev/null", O_WRONLY);
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
            execvp(command[0], command);
            std::perror("exec");
            _exit(127);
        }
        return started;
    }

    // Waits for the window titled title to map, then for its first paint: the first drawing
    // after which it no longer shows one plain colour.
    Clock::time_point waitForFirstPaint(const std::string &title)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        XEvent event;
        while (next(event, deadline)) {
            if (!m_window && event.type == MapNotify && titleOf(event.xmap.window) == title) {
                m_window = event.xmap.window;
                m_area = areaOf(m_window);
                if (!plain(m_area)) // painted before we could ask
                    return Clock::now();
            } else if (m_window && isDamage(event) && m_area.intersects(damageArea(event))) {
                if (!plain(m_area))
                    return Clock::now();
            }
        }
        die("no first paint of \"" + title + "\" within 20 s");
    }

    // Whether events keep coming; returns when none has come for quiet.
    Clock::time_point lastChangeOf(const Rect &area, std::chrono::milliseconds quiet,
                                   Clock::time_point since)
    {
        Clock::time_point last = since;
        XEvent event;
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < giveUp && next(event, Clock::now() + quiet)) {
            if (isDamage(event) && area.intersects(damageArea(event)))
                last = Clock::now();
        }
        return last;
    }

    void drain(std::chrono::milliseconds quiet)
    {
        XEvent event;
        while (next(event, Clock::now() + quiet)) { }
    }

    std::vector<unsigned long> pixels(const Rect &area)
    {
        XImage *image = XGetImage(m_display, m_root, area.x, area.y, unsigned(area.width),
                                  unsigned(area.height), AllPlanes, ZPixmap);
        if (!image)
            die("cannot read the screen");
        std::vector<unsigned long> values;
        values.reserve(std::size_t(area.width) * std::size_t(area.height));
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x)
                values.push_back(XGetPixel(image, x, y));
        }
        XDestroyImage(image);
        return values;
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
    }

    void click()
    {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

    void typeCtrlN()
    {
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode n = XKeysymToKeycode(m_display, XK_n);
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
        XTestFakeKeyEvent(m_display, n, True, CurrentTime);
        XTestFakeKeyEvent(m_display, n, False, CurrentTime);
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
        XFlush(m_display);
    }

    pid_t child() const { return m_child; }
    const Rect &windowArea() const { return m_area; }

private:
    bool next(XEvent &event, Clock::time_point deadline)
    {
        while (!XPending(m_display)) {
            const double left = msBetween(Clock::now(), deadline);
            if (left <= 0)
                return false;
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, int(left) + 1);
        }
        XNextEvent(m_display, &event);
        return true;
    }

    bool isDamage(const XEvent &event) const { return event.type == m_damageEvent + XDamageNotify; }

    static XRectangle damageArea(const XEvent &event)
    {
        return reinterpret_cast<const XDamageNotifyEvent &>(event).area;
    }

    std::string titleOf(Window window)
    {
        char *name = nullptr;
        std::string title;
        if (XFetchName(m_display, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
        return title;
    }

    Rect areaOf(Window window)
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, window, &attributes);
        int x = 0, y = 0;
        Window ignored;
        XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &ignored);
        return {x, y, attributes.width, attributes.height};
    }

    bool plain(const Rect &area)
    {
        const std::vector<unsigned long> all = pixels(area);
        for (const unsigned long value : all) {
            if (value != all.front())
                return false;
        }
        return true;
    }

    Display *m_display = nullptr;
    Window m_root = 0;
    Window m_window = 0;
    Rect m_area;
    int m_damageEvent = 0;
    Damage m_damage = 0;
    pid_t m_child = -1;
};

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

double cpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    const double ticks = std::stod(values.at(11)) + std::stod(values.at(12));
    return 1000.0 * ticks / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        die("usage: xprobe start TITLE -- COMMAND... | xprobe clicks TITLE PRESSES -- COMMAND... | "
            "xprobe first TITLE X Y -- COMMAND...");
    const std::string mode = argv[1];
    const std::string title = argv[2];
    int commandAt = 3;
    int presses = 0;
    int pointX = 0, pointY = 0;
    if (mode == "clicks")
        presses = std::atoi(argv[commandAt++]);
    if (mode == "first" && argc > 6) {
        pointX = std::atoi(argv[commandAt++]);
        pointY = std::atoi(argv[commandAt++]);
    }
    if (std::strcmp(argv[commandAt], "--") != 0)
        die("expected -- before the command");
    char **command = argv + commandAt + 1;

    Probe probe;
    const Clock::time_point started = probe.start(command);
    const Clock::time_point painted = probe.waitForFirstPaint(title);
    if (mode == "first") {
        const Rect &window = probe.windowArea();
        const unsigned long colour
            = probe.pixels({window.x + pointX, window.y + pointY, 1, 1}).at(0);
        std::printf("%06lX\n", colour & 0xFFFFFFUL);
        return 0;
    }
    if (mode == "start") {
        const long rss = residentKiB(probe.child());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double cpuBefore = cpuMs(probe.child());
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double idleCpu = cpuMs(probe.child()) - cpuBefore;
        std::printf("%.2f %ld %.0f\n", msBetween(started, painted), rss, idleCpu);
        return 0;
    }

    probe.drain(std::chrono::milliseconds(500));
    const Rect window = probe.windowArea();
    static constexpr int drawnGame[9] = {1, 2, 3, 5, 4, 6, 8, 7, 9};
    for (int press = 0; press < presses; ++press) {
        if (press > 0 && press % 9 == 0) {
            probe.typeCtrlN();
            probe.drain(std::chrono::milliseconds(300));
        }
        const int cell = drawnGame[press % 9] - 1;
        const Rect area{window.x + (window.width - 300) / 2 + 100 * (cell % 3),
                        window.y + 240 + 100 * (cell / 3), 100, 100};
        probe.moveTo(area.x + 50, area.y + 50);
        probe.drain(std::chrono::milliseconds(150)); // hover shading settles first
        const std::vector<unsigned long> before = probe.pixels(area);
        const Clock::time_point clicked = Clock::now();
        probe.click();
        const Clock::time_point last
            = probe.lastChangeOf(area, std::chrono::milliseconds(150), clicked);
        if (probe.pixels(area) == before)
            die("press " + std::to_string(press + 1) + " changed nothing on the screen");
        std::printf("%.3f\n", msBetween(clicked, last));
        std::fflush(stdout);
    }
    return 0;
}
