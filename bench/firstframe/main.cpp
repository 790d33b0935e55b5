// Starts a program, waits from outside until its window shows the expected pixels, reads the
// program's peak memory, closes the window as a window manager would and waits for the end.
//
// Usage: vantrel-firstframe [-p X,Y,RRGGBB]... [-t TIMEOUT_MS] -- PROGRAM [ARGUMENTS...]
// Prints one line: "ms=<time to first frame> cpu_ms=<CPU time the program had used by then>
// hwm_kib=<peak resident memory> rss_kib=<now>".
// X and Y count from the top left of the program's own window (inside any frame).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <sys/wait.h>

namespace {

struct Point
{
    int x = 0;
    int y = 0;
    unsigned long rgb = 0;
};

using Clock = std::chrono::steady_clock;

// A window may vanish or not be mapped yet between two requests; such errors are expected.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long cardinalProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        value = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return value;
}

// The managed top-level window of this process, from the window manager's client list.
Window windowOf(Display *display, pid_t pid)
{
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto *windows = reinterpret_cast<Window *>(data);
        for (unsigned long i = 0; i < count && found == None; ++i) {
            if (cardinalProperty(display, windows[i], wmPid) == pid)
                found = windows[i];
        }
    }
    if (data)
        XFree(data);
    return found;
}

bool showsPoints(Display *display, Window window, const std::vector<Point> &points)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    for (const Point &point : points) {
        if (point.x >= attributes.width || point.y >= attributes.height)
            return false;
        XImage *image = XGetImage(display, window, point.x, point.y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        if (pixel != point.rgb)
            return false;
    }
    return true;
}

long statusKib(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// CPU time of all the program's threads so far: unlike the time to the first frame, it does not
// count waiting for other processes or for the machine.
double cpuMilliseconds(pid_t pid)
{
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1.0;
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

void closeWindow(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the child to end, killing it after the timeout; true when it ended with code 0.
bool reap(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int usage()
{
    std::fputs("usage: vantrel-firstframe [-p X,Y,RRGGBB]... [-t TIMEOUT_MS] -- PROGRAM "
               "[ARGUMENTS...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<Point> points;
    long timeoutMs = 10000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage();
        if (option == "-p") {
            Point point;
            if (std::sscanf(argv[++first], "%d,%d,%lx", &point.x, &point.y, &point.rgb) != 3)
                return usage();
            points.push_back(point);
        } else if (option == "-t") {
            timeoutMs = std::strtol(argv[++first], nullptr, 10);
        } else {
            return usage();
        }
    }
    if (first >= argc)
        return usage();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("vantrel-firstframe: no X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::_Exit(127);
    }
    if (pid < 0)
        return 2;

    // Polled rather than waited for: the pixels themselves tell when the frame is on screen.
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    Window window = None;
    bool shown = false;
    while (Clock::now() < deadline) {
        if (window == None)
            window = windowOf(display, pid);
        if (window != None && showsPoints(display, window, points)) {
            shown = true;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const auto end = Clock::now();
    if (!shown) {
        std::fputs("vantrel-firstframe: the expected frame never showed\n", stderr);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    const double cpuMs = cpuMilliseconds(pid);
    const long hwm = statusKib(pid, "VmHWM");
    const long rss = statusKib(pid, "VmRSS");
    closeWindow(display, window);
    const bool ended = reap(pid, std::chrono::seconds(5));
    XCloseDisplay(display);

    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("ms=%.2f cpu_ms=%.2f hwm_kib=%ld rss_kib=%ld\n", ms, cpuMs, hwm, rss);
    if (!ended) {
        std::fputs("vantrel-firstframe: the program did not end cleanly after closing\n", stderr);
        return 1;
    }
    return 0;
}
