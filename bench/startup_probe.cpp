// SPDX-License-Identifier: GPL-3.0-or-later
// Starts one program and measures, without polling, how long it takes to put its first
// window on screen: the probe listens on the X root window for the first MapNotify, so
// the time is exact to the event's delivery. Once the window is up it lets the program
// settle, then reads the program's CPU time and resident memory from /proc.
//
//   velmora_startup_probe SETTLE_MS PROGRAM [ARGS...]
// prints one line: map_us stat_cpu_ms sched_cpu_us rss_kb start_us
//   map_us        launch (just before fork) to the MapNotify of the first top-level window
//   stat_cpu_ms   utime + stime of /proc/PID/stat (all threads, clock-tick resolution)
//   sched_cpu_us  time on CPU of all threads from /proc/PID/task/*/schedstat (ns precise)
//   rss_kb        VmRSS of /proc/PID/status
//   start_us      the launch time on the steady clock, to compare with stamps the
//                 program itself writes (bench/map_stamp.cpp)
// Needs an otherwise idle X server (no window manager), which bench/startup.sh starts.
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

long long nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long statCpuMilliseconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: fields are counted after its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int number = 3; fields >> field; ++number) {
        if (number == 14)
            utime = std::stoll(field);
        if (number == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

long long schedCpuMicroseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
            long long onCpu = 0;
            if (file >> onCpu)
                total += onCpu;
        }
        closedir(dir);
    }
    return total / 1000;
}

long long residentKilobytes(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long start = nowMicroseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    long long mapped = -1;
    pollfd watch { ConnectionNumber(display), POLLIN, 0 };
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mapped < 0) {
                mapped = nowMicroseconds();
                break;
            }
        }
        if (mapped >= 0)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[2]);
            return 1;
        }
        if (nowMicroseconds() - start > 20'000'000) {
            std::fprintf(stderr, "startup_probe: no window after 20 s\n");
            kill(pid, SIGKILL);
            return 1;
        }
        poll(&watch, 1, 100);
    }

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long long statCpu = statCpuMilliseconds(pid);
    const long long schedCpu = schedCpuMicroseconds(pid);
    const long long rss = residentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%lld %lld %lld %lld %lld\n", mapped - start, statCpu, schedCpu, rss, start);
    return 0;
}
