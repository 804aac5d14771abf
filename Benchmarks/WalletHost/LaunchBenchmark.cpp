// How long the app host takes from its start to the rendered screen and its exit, with the sandbox in
// its own process: on a fresh home (key pairs, certificates, the store and the demo data all made) and on
// a reused one (everything read back). The anchor is this program started again to fill a 640x1136
// cairo surface, lay out and draw a title and the five tab names with pango (so fontconfig and the
// fonts are loaded, as any screen with text needs) and write it as PNG: a new process, text and one
// full-screen PNG, the least a launch that shows its screen can cost. Prints `ratio=` lines: the median
// launch over the median anchor, the launches and the anchors taking turns so a load that comes and goes
// weighs on both alike, and the exit (from the host's "screen:" line to its end, where only stopping is left)
// over the same anchor.
//
//   LaunchBenchmark [--rounds N] [--host PATH]   (5 rounds by default; PATH another build's WalletHost)
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

// The line the host prints once the screen is written; what follows it is the exit.
constexpr const char* kScreenLine = "screen:";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A title and the five tab names laid out and drawn with pango, as a screen with text needs them.
void drawAnchorText(cairo_t* context)
{
    PangoLayout* layout = pango_cairo_create_layout(context);
    PangoFontDescription* font = pango_font_description_from_string("Sans 17");
    pango_layout_set_font_description(layout, font);
    cairo_set_source_rgb(context, 1, 1, 1);
    pango_layout_set_text(layout, "首页", -1);
    cairo_move_to(context, 280, 60);
    pango_cairo_show_layout(context, layout);
    cairo_set_source_rgb(context, 0.4, 0.4, 0.4);
    const char* tabs[] = { "首页", "理财", "生活", "发现", "我的" };
    for (int i = 0; i < 5; ++i) {
        pango_layout_set_text(layout, tabs[i], -1);
        cairo_move_to(context, 32 + i * 128, 1090);
        pango_cairo_show_layout(context, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
}

// The anchor's work, in the child: a full-screen surface filled, its text drawn, written as PNG.
int drawAnchor(const char* path, bool withText)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 1136);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.95, 0.95, 0.96);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.12, 0.53, 0.93);
    cairo_rectangle(context, 0, 0, 640, 128);
    cairo_fill(context);
    if (withText)
        drawAnchorText(context);
    cairo_destroy(context);
    const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? 0 : 1;
}

// One run of a program: its wall seconds from start to end, and from the moment it printed a line
// starting with `marker` to its end (negative when it printed none). Negative total on failure.
struct Run {
    double total = -1;
    double afterMarker = -1;
};

Run timedRun(const std::vector<std::string>& arguments, const char* marker = nullptr)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    // The child's output is read as it comes, so the moment of the marker line is known.
    std::string pending;
    std::optional<std::chrono::steady_clock::time_point> marked;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; !marked && (end = pending.find('\n')) != std::string::npos;) {
            if (marker && pending.compare(0, std::strlen(marker), marker) == 0)
                marked = std::chrono::steady_clock::now();
            pending.erase(0, end + 1);
        }
    }
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto end = std::chrono::steady_clock::now();
    Run run;
    run.total = Seconds(end - start).count();
    if (marked)
        run.afterMarker = Seconds(end - *marked).count();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--anchor") == 0)
        return drawAnchor(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--plain-anchor") == 0)
        return drawAnchor(argv[2], false);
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

    std::vector<double> fresh, reused, anchors, plainAnchors, exits;
    const std::string reusedHome = work + "/reused";
    if (timedRun({ host, "--home", reusedHome, "--screenshot", shot }).total < 0) {
        std::fprintf(stderr, "LaunchBenchmark: %s did not launch\n", host.c_str());
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        const std::string freshHome = work + "/fresh-" + std::to_string(round);
        const Run anchor = timedRun({ self, "--anchor", shot });
        const Run plainAnchor = timedRun({ self, "--plain-anchor", shot });
        const Run first = timedRun({ host, "--home", freshHome, "--screenshot", shot }, kScreenLine);
        const Run again = timedRun({ host, "--home", reusedHome, "--screenshot", shot }, kScreenLine);
        if (anchor.total < 0 || plainAnchor.total < 0 || first.total < 0 || again.total < 0
            || again.afterMarker < 0) {
            std::fprintf(stderr, "LaunchBenchmark: a run failed in round %d\n", round);
            return 1;
        }
        anchors.push_back(anchor.total);
        plainAnchors.push_back(plainAnchor.total);
        fresh.push_back(first.total);
        reused.push_back(again.total);
        exits.push_back(again.afterMarker);
        std::error_code ignored;
        std::filesystem::remove_all(freshHome, ignored);
    }
    const double anchor = median(anchors);
    std::printf("anchor (cairo fill, pango text and PNG write in a new process): %.3f s\n", anchor);
    // The same without the text, the anchor of earlier figures, so they can be set side by side.
    const double plain = median(plainAnchors);
    std::printf("without the text (cairo fill and PNG write): %.3f s; fresh %.2fx, reused %.2fx of it\n",
        plain, median(fresh) / plain, median(reused) / plain);
    std::printf("launch, fresh home: %.3f s over %d rounds, ratio=%.2f\n", median(fresh), rounds,
        median(fresh) / anchor);
    std::printf("launch, reused home: %.3f s over %d rounds, ratio=%.2f\n", median(reused), rounds,
        median(reused) / anchor);
    std::printf("exit, from the screen written to the process's end (reused home): %.3f s, ratio=%.2f\n",
        median(exits), median(exits) / anchor);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
