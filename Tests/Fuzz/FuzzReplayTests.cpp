#include "Tests/Fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// Replays every fuzz target's seeds (<target>/corpus) and the inputs that once broke it, kept as
// regressions (<target>/crashes), one test case per file. Inputs that break code still being mended
// wait in <target>/pending, replayed only when WALLET_FUZZ_REPLAY_PENDING is set (to check a fix
// before its inputs move to crashes/; some of them exhaust time or memory until then).

void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    ADD_FAILURE_AT(file, line) << "fuzz property broken: " << condition;
}

namespace {

struct FuzzReplayTarget {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

constexpr FuzzReplayTarget kFuzzReplayTargets[] = {
    { "json_value", fuzzJsonValue },
    { "property_list", fuzzPropertyList },
    { "keyed_archive", fuzzKeyedArchive },
    { "monitoring_queue", fuzzMonitoringQueue },
    { "url_query", fuzzURLQuery },
    { "cookie_header", fuzzCookieHeader },
    { "envelope_hex", fuzzEnvelopeHex },
    { "web_page_reader", fuzzWebPageReader },
    { "app_link", fuzzAppLink },
    { "web_package_zip", fuzzWebPackageZip },
    { "hot_patch_package", fuzzHotPatchPackage },
};

struct FuzzReplayInput {
    const FuzzReplayTarget* target;
    std::string folder; // corpus, crashes or pending
    std::filesystem::path file;
};

std::filesystem::path fuzzReplayRoot()
{
    return std::filesystem::path(WALLET_SOURCE_DIR) / "Tests" / "Fuzz";
}

std::vector<std::filesystem::path> fuzzReplayFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<FuzzReplayInput> fuzzReplayInputs()
{
    std::vector<const char*> folders { "corpus", "crashes" };
    if (std::getenv("WALLET_FUZZ_REPLAY_PENDING"))
        folders.push_back("pending");
    std::vector<FuzzReplayInput> inputs;
    for (const auto& target : kFuzzReplayTargets) {
        for (const char* folder : folders) {
            for (auto& file : fuzzReplayFiles(fuzzReplayRoot() / target.name / folder))
                inputs.push_back({ &target, folder, std::move(file) });
        }
    }
    return inputs;
}

void PrintTo(const FuzzReplayInput& input, std::ostream* out)
{
    *out << input.file.string();
}

class FuzzReplayTest : public ::testing::TestWithParam<FuzzReplayInput> { };

TEST_P(FuzzReplayTest, InputIsHandled)
{
    const auto& input = GetParam();
    std::ifstream stream(input.file, std::ios::binary);
    ASSERT_TRUE(stream) << input.file;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(input.file.string());
    // A copy of exactly the file's size, so reading past the input shows under the address sanitizer.
    auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), copy.get());
    EXPECT_EQ(input.target->run(copy.get(), bytes.size()), 0);
}

std::string fuzzReplayCaseName(const ::testing::TestParamInfo<FuzzReplayInput>& info)
{
    std::string name = std::string(info.param.target->name) + "_" + info.param.folder + "_"
        + info.param.file.filename().string();
    for (auto& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplayTest, ::testing::ValuesIn(fuzzReplayInputs()), fuzzReplayCaseName);

// A target without seeds would replay nothing and pass unseen.
TEST(FuzzReplay, EveryTargetHasSeeds)
{
    for (const auto& target : kFuzzReplayTargets)
        EXPECT_FALSE(fuzzReplayFiles(fuzzReplayRoot() / target.name / "corpus").empty()) << target.name;
}

} // namespace
