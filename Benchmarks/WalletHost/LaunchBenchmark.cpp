// How long the app host takes from its start to the rendered screen and its exit, with the sandbox in
// its own process: on a fresh home (key pairs, certificates, the store and the demo data all made) and on
// a reused one (everything read back). The anchor is this program started again to fill a 640x1136
// cairo surface and write it as PNG: a new process and one full-screen PNG, the least a launch that
// shows its screen can cost. Prints `ratio=` lines: the median launch over the median anchor, the
// launches and the anchors taking turns so a load that comes and goes weighs on both alike.
//
//   LaunchBenchmark [--rounds N] [--host PATH]   (5 rounds by default; PATH another build's WalletHost)
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The anchor's work, in the child: a full-screen surface filled and written as PNG.
int drawAnchor(const char* path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 1136);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.95, 0.95, 0.96);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.12, 0.53, 0.93);
    cairo_rectangle(context, 0, 0, 640, 128);
    cairo_fill(context);
    cairo_destroy(context);
    const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? 0 : 1;
}

// Runs a program to its end, its output dropped; the wall seconds, or a negative number on failure.
double timedRun(const std::vector<std::string>& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::FILE* sink = std::freopen("/dev/null", "w", stdout);
        (void)sink;
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--anchor") == 0)
        return drawAnchor(argv[2]);
    int rounds = 5;
    std::string host = WALLET_HOST_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc)
            host = argv[++i];
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char pattern[] = "/tmp/wallet-launch-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string work = pattern;
    const std::string shot = work + "/screen.png";

    std::vector<double> fresh, reused, anchors;
    const std::string reusedHome = work + "/reused";
    if (timedRun({ host, "--home", reusedHome, "--screenshot", shot }) < 0) {
        std::fprintf(stderr, "LaunchBenchmark: %s did not launch\n", host.c_str());
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        const std::string freshHome = work + "/fresh-" + std::to_string(round);
        const double anchor = timedRun({ self, "--anchor", shot });
        const double first = timedRun({ host, "--home", freshHome, "--screenshot", shot });
        const double again = timedRun({ host, "--home", reusedHome, "--screenshot", shot });
        if (anchor < 0 || first < 0 || again < 0) {
            std::fprintf(stderr, "LaunchBenchmark: a run failed in round %d\n", round);
            return 1;
        }
        anchors.push_back(anchor);
        fresh.push_back(first);
        reused.push_back(again);
        std::error_code ignored;
        std::filesystem::remove_all(freshHome, ignored);
    }
    const double anchor = median(anchors);
    std::printf("anchor (cairo fill and PNG write in a new process): %.3f s\n", anchor);
    std::printf("launch, fresh home: %.3f s over %d rounds, ratio=%.2f\n", median(fresh), rounds,
        median(fresh) / anchor);
    std::printf("launch, reused home: %.3f s over %d rounds, ratio=%.2f\n", median(reused), rounds,
        median(reused) / anchor);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
