// Extraction of a 5 MB web-page package: 600 small files (pages, scripts, styles in a few folders) and
// one large picture-like file, extracted by KVZipArchive into a fresh folder each time, against the
// `unzip` program extracting the same archive into its own fresh folder. Both results are compared
// file by file before the runs. The closing `ratio=` line is unzip's time over ours (above 1: ours is
// faster).
#include "../Common/RunTimesReporter.h"

#include "Platform/Foundation/FileManager.h"
#include "Sandbox/Backend/Static/StaticArchive.h"
#include "Src/H5StaticCache/KVZipArchive.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct BenchArchive {
    std::string folder;
    std::string zip;
    std::size_t bytes = 0;
};

// Builds the package on the first call and returns the same one afterwards, so both benchmarks,
// the agreement check and the closing line work from identical input. The process id in the folder
// name keeps runs going on at the same time apart.
const BenchArchive& benchArchive()
{
    static const BenchArchive archive = [] {
        BenchArchive made;
        made.folder
            = (fs::temp_directory_path() / ("static-cache-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(made.folder);
        made.zip = made.folder + "/package.zip";
        // The fixed seed gives the same file contents on each run, so times from separate runs can
        // be compared.
        std::mt19937 random(42);
        std::vector<sandbox::StaticArchive::Entry> entries;
        const char* folders[] = { "", "js/", "css/", "pages/", "pages/help/" };
        for (int i = 0; i < 600; ++i) {
            std::string text = "<!-- file " + std::to_string(i) + " -->\n";
            // The limit is drawn again at every test, so lengths vary: no text stops below 1500
            // bytes, and one that has reached 4499 bytes always stops.
            while (text.size() < 1500 + random() % 3000)
                text += "<div class=\"row\">item " + std::to_string(random() % 100000) + "</div>\n";
            // i % 5 picks the folder: file0.html goes to the top level, file1.html to js/ and
            // file4.html to pages/help/, 120 files in each. The running number keeps the names
            // unique.
            entries.push_back({ std::string(folders[i % 5]) + "file" + std::to_string(i) + ".html",
                platform::dataFromString(text) });
        }
        // One large entry of noise, which does not compress: stored as a packager stores pictures.
        platform::Data large(4900 * 1024);
        for (auto& byte : large)
            byte = static_cast<std::uint8_t>(random());
        entries.push_back(
            { "images/banner.bin", std::move(large), sandbox::StaticArchive::Entry::Kind::File, false });
        if (!sandbox::StaticArchive::write(entries, made.zip)) {
            std::fprintf(stderr, "could not write the archive\n");
            std::abort();
        }
        // The size of the zip itself, not of the extracted files. The throughput and the MB figure
        // in the closing line both rest on it.
        made.bytes = fs::file_size(made.zip);
        return made;
    }();
    return archive;
}

// Runs the unzip program in a child process and waits for it, so its time includes starting that
// process. The result is true only for a normal exit with status 0; a signal, or the 127 used when
// the program cannot be started, counts as failure.
bool benchUnzip(const std::string& zip, const std::string& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, STDOUT_FILENO);
        ::execlp(
            "unzip", "unzip", "-q", "-o", zip.c_str(), "-d", target.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // child > 0 comes first because a failed fork gives -1, and waitpid(-1) would wait for any
    // child.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

void benchSameTrees(const std::string& a, const std::string& b)
{
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file())
            continue;
        const auto relative = fs::relative(entry.path(), a);
        if (platform::FileManager::contentsAtPath(entry.path().string())
            != platform::FileManager::contentsAtPath((fs::path(b) / relative).string())) {
            std::fprintf(stderr, "the extractions differ at %s\n", relative.c_str());
            std::abort();
        }
        files++;
    }
    // The 600 small files and the banner. The loop compares only what it finds under a, so without
    // this count an empty folder would pass.
    if (files != 601) {
        std::fprintf(stderr, "expected 601 files, found %zu\n", files);
        std::abort();
    }
}

void benchCheckAgreement()
{
    // The static runs the comparison once per process, although Google Benchmark may call a
    // benchmark function several times while it settles on an iteration count.
    static const bool checked = [] {
        const auto& archive = benchArchive();
        const std::string ours = archive.folder + "/check-ours";
        const std::string theirs = archive.folder + "/check-unzip";
        if (!KVZipArchive::unzipFileAtPath(archive.zip, ours) || !benchUnzip(archive.zip, theirs)) {
            std::fprintf(stderr, "an extraction failed (is unzip installed?)\n");
            std::abort();
        }
        benchSameTrees(ours, theirs);
        return true;
    }();
    (void)checked;
}

template <class Extract> void benchRun(benchmark::State& state, const char* name, Extract extract)
{
    benchCheckAgreement();
    const auto& archive = benchArchive();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // round restarts at 0 on each call, but names can be reused because every pass removes its
        // target. The name prefix keeps the two benchmarks' folders apart.
        const std::string target = archive.folder + "/" + name + std::to_string(round++);
        state.ResumeTiming();
        if (!extract(archive.zip, target))
            state.SkipWithError("extraction failed");
        // Deleting the 601 files stays outside the measured time, so only the extraction is
        // compared.
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * archive.bytes));
}

void BM_KVZipArchiveExtract(benchmark::State& state)
{
    benchRun(state, "ours", [](const std::string& zip, const std::string& target) {
        return KVZipArchive::unzipFileAtPath(zip, target);
    });
}
BENCHMARK(BM_KVZipArchiveExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipProgramExtract(benchmark::State& state)
{
    benchRun(state, "unzip", benchUnzip);
}
// Wall time is essential for this one: the extraction happens in the child, whose processor time
// is not part of this process's own.
BENCHMARK(BM_UnzipProgramExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("BM_KVZipArchiveExtract");
    auto unzip = reporter.times("BM_UnzipProgramExtract");
    // real is in seconds: 0.020 for ours and 0.030 for unzip would print as 20.0 ms, 30.0 ms and
    // ratio=1.50. The test on ours->real keeps the division from meeting zero.
    if (ours && unzip && ours->real > 0) {
        std::printf("package extraction, %.1f MB, 601 files: KVZipArchive %.1f ms, unzip %.1f ms ratio=%.2f "
                    "(unzip time / ours)\n",
            static_cast<double>(benchArchive().bytes) / (1024.0 * 1024.0), ours->real * 1e3,
            unzip->real * 1e3, unzip->real / ours->real);
    }
    // With an error code remove_all does not throw on a file system error, so a folder that cannot
    // be deleted does not spoil a finished run.
    std::error_code ignored;
    fs::remove_all(benchArchive().folder, ignored);
    benchmark::Shutdown();
    return 0;
}
