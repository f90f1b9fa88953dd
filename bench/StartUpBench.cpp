// SPDX-License-Identifier: MIT

// Start-up to a mapped window: the program against a bare Qt dialog, each started afresh on a
// private Xvfb with no window manager, timed from fork() to the MapNotify of its first top-level
// window. Needs Xvfb; the benchmarks are skipped without it.
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A private X server for the whole run; it ends with the process.
class PrivateX
{
public:
    // Starts Xvfb, waits for the display number it picks and connects to it. Every failure on the
    // way leaves m_display empty, which is what running() tests.
    PrivateX()
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        m_server = ::fork();
        if (m_server == 0) {
            ::close(pipeEnds[0]);
            // pipe() sets no close-on-exec flag, so the write end survives execlp and Xvfb can
            // report through it by number.
            const std::string fd = std::to_string(pipeEnds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        char number[16] = {};
        // Blocks until the number arrives. The parent has closed its own write end, so if the
        // child exits early the read returns 0 instead of waiting forever.
        const ssize_t got = ::read(pipeEnds[0], number, sizeof(number) - 1);
        ::close(pipeEnds[0]);
        if (got > 0) {
            // Drops a trailing newline: "99\n" gives got = 3, one character is cut, and the
            // display is ":99".
            m_display = ":" + std::string(number, std::size_t(got - (number[got - 1] == '\n')));
            m_connection = xcb_connect(m_display.c_str(), nullptr);
            // xcb_connect returns an object even on failure, so the error has to be asked for; the
            // destructor still disconnects it.
            if (xcb_connection_has_error(m_connection) != 0) {
                m_display.clear();
            }
        }
    }

    ~PrivateX()
    {
        if (m_connection != nullptr) {
            xcb_disconnect(m_connection);
        }
        // A failed fork leaves -1 here, and kill() with -1 would signal every process the user may
        // signal.
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }

    // A copy would disconnect and kill the same server a second time.
    PrivateX(const PrivateX&) = delete;
    PrivateX& operator=(const PrivateX&) = delete;

    bool running() const { return !m_display.empty(); }

    // Seconds from starting the program to its first window's mapping, or a negative number.
    double secondsToMappedWindow(const char* program, const std::string& configHome)
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Substructure events on the root report the mapping of its direct children, the top-level
        // windows. They are selected and flushed before the fork so that an early mapping is not
        // missed.
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);

        // Taken before the fork, so process creation, exec and library loading all count.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("DISPLAY", m_display.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", configHome.c_str(), 1);
            // Qt's warnings would be timed with the start-up; they are not what is measured.
            if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr); quiet == nullptr) {
                ::_exit(127);
            }
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            ::execl(program, program, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Stays negative if the connection breaks and xcb_wait_for_event returns null before a
        // window is mapped.
        double seconds = -1;
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        return seconds;
    }

private:
    // Not positive means there is no server to stop.
    pid_t m_server = -1;
    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
};

PrivateX& privateX()
{
    // The server starts on first use and is shared by both benchmarks, so its own start is never
    // inside a timed span.
    static PrivateX server;
    return server;
}

void startUp(benchmark::State& state, const char* program)
{
    PrivateX& server = privateX();
    if (!server.running()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    // mkdtemp writes the final name over the X's, hence an array and not a pointer to a literal.
    char configHome[] = "/tmp/torvane-startup-bench.XXXXXX";
    // The directory also serves as XDG_RUNTIME_DIR, which must be open to its owner alone.
    if (::mkdtemp(configHome) == nullptr || ::chmod(configHome, S_IRWXU) != 0) {
        state.SkipWithError("no temporary directory");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        const double seconds = server.secondsToMappedWindow(program, configHome);
        // Leaves the loop rather than the function, so the directory is still removed below.
        if (seconds < 0) {
            state.SkipWithError("the window was never mapped");
            break;
        }
        // Only the span up to the mapping is reported; ending the child is left out.
        state.SetIterationTime(seconds);
    }
    const std::string removal = std::string("rm -rf '") + configHome + "'";
    if (std::system(removal.c_str()) != 0) {
        std::fputs("the benchmark's settings directory could not be removed\n", stderr);
    }
}

void BM_StartUpBareQtDialog(benchmark::State& state)
{
    startUp(state, TORVANE_BARE_DIALOG);
}

void BM_StartUpTorvane(benchmark::State& state)
{
    startUp(state, TORVANE_EXECUTABLE);
}

} // namespace

BENCHMARK(BM_StartUpBareQtDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartUpTorvane)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
