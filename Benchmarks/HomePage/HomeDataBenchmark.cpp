// What the home feature's decoding costs over the JSON parse it starts from: a layout of 1,000 modules
// (picture modules of three pictures and a corner entry, text modules, floor headers) read into floors,
// and an all-apps configuration of 1,000 items in ten groups read into item records with the corner
// check of every item (against a list of 22 seen marks), each against parsing the same text into Value
// alone. Then laying out a life grid of 1,000 items (every tile filled), against the same parse. The
// program prints `ratio=` lines: each measurement over its anchor, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/CollectionView.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDataSource.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/HomePage/View/KVLifeHomeItemView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::Value;

// Needs to stay a multiple of ten, because iconText splits it into ten equal groups: 1005 would
// still give 1,000 items.
constexpr int kCount = 1000;

// The first call creates the directory and makes it the home root, so it has to come before
// anything is stored. mkdtemp replaces the X's in `pattern` itself, which is then the real path.
const std::string& benchHome()
{
    static const std::string home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wallet-homebench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        platform::Home::setRoot(pattern);
        return pattern;
    }();
    return home;
}

// Builds the layout once. Of the 1,000 modules, 100 are floor headers (i divisible by 10), 300 are
// text modules (divisible by 3 but not by 10) and 600 are picture modules.
const std::string& layoutText()
{
    static const std::string text = [] {
        Value modules = Value::array();
        for (int i = 0; i < kCount; ++i) {
            const std::string n = std::to_string(i);
            // Tested before the division by 3, so i = 30, which meets both conditions, becomes a
            // header.
            if (i % 10 == 0) {
                modules.append(Value::dictionary({ { "modelFullCode", "toptitledetail" },
                    { "elementType", 0 },
                    { "tag",
                        Value::array(
                            { Value::dictionary({ { "elementName", "楼层" + n }, { "elementDesc", "更多" },
                                { "linkType", 4 }, { "linkUrl", "https://h5.example/floor/" + n } }) }) } }));
            } else if (i % 3 == 0) {
                Value tags = Value::array();
                for (int t = 0; t < 4; ++t)
                    tags.append(Value::dictionary(
                        { { "elementName", "文字" + n }, { "elementDesc", "说明" }, { "color", "#333333" },
                            { "linkType", 100 }, { "linkUrl", "zz" }, { "trickPoint", "0811" + n } }));
                modules.append(Value::dictionary(
                    { { "modelFullCode", "l1r1ltextrtext_d" }, { "elementType", 0 }, { "tag", tags } }));
            } else {
                Value tags = Value::array();
                for (int t = 0; t < 3; ++t)
                    tags.append(Value::dictionary({ { "elementName", "图" + n },
                        { "picUrl", "/images/home/p" + n + ".png" }, { "linkType", 4 },
                        { "linkUrl", "https://h5.example/" + n }, { "trickPoint", "0810" + n } }));
                // The corner entry follows the three pictures in the same tag list and is told
                // apart by its `productSpecialFlag`.
                tags.append(Value::dictionary(
                    { { "productSpecialFlag", "cornerimage" }, { "picUrl", "/images/home/corner.png" } }));
                modules.append(Value::dictionary(
                    { { "modelFullCode", "left1right2_d" }, { "elementType", 2 }, { "tag", tags } }));
            }
        }
        return Value::dictionary({ { "code", "1" }, { "version", 42 }, { "data", modules } }).toJSON();
    }();
    return text;
}

// Builds the all-apps reply once: ten groups of 100 items, whose codes come from the default data
// source so that they match the ones seedCornerList stores.
const std::string& iconText()
{
    static const std::string text = [] {
        const auto& codes = KVItemDefaultDataSource::shareInstance().itemCodeArr();
        Value groups = Value::array();
        for (int g = 0; g < 10; ++g) {
            Value icons = Value::array();
            for (int i = 0; i < kCount / 10; ++i) {
                // Numbers the items across all groups: group 3, position 7 is item 307.
                const int n = g * (kCount / 10) + i;
                // The codes repeat once the list is used up; with 22 codes, item 307 takes the one
                // at index 21. The list must not be empty, or the remainder would divide by zero.
                const std::string& code = codes[static_cast<std::size_t>(n) % codes.size()];
                icons.append(Value::dictionary(
                    { { "appFunction", code }, { "appFunctionName", "应用" + std::to_string(n) },
                        { "imgWord", "" }, { "appPicUrl", "https://img.example/" + code + ".png" },
                        { "signUrl",
                            n % 4 == 0 ? "https://img.example/corner" + std::to_string(n % 8) + ".png" : "" },
                        { "url", "https://h5.example/" + code }, { "joinType", n % 5 == 0 ? "1" : "0" } }));
            }
            groups.append(
                Value::dictionary({ { "iconTypeCn", "分组" + std::to_string(g) }, { "icons", icons } }));
        }
        return Value::dictionary({ { "responseCode", "0000" }, { "apppageIcons", groups } }).toJSON();
    }();
    return text;
}

// Records corner0.png once for each default code, giving the corner checks a filled list to
// search. benchHome comes first so that what is stored goes under the temporary root. The static
// keeps a second benchmark from inserting again.
void seedCornerList()
{
    static bool seeded = [] {
        benchHome();
        auto& corners = KVItemCornerDTOManager::shareInstance();
        for (const auto& code : KVItemDefaultDataSource::shareInstance().itemCodeArr())
            corners.insertDataWithFunctionCode(code, "https://img.example/corner0.png");
        return true;
    }();
    (void)seeded;
}

void ParseLayoutIntoValue(benchmark::State& state)
{
    // Fetched before the loop, so building the text is not timed.
    const auto& text = layoutText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::fromJSON(text));
}
BENCHMARK(ParseLayoutIntoValue)->Unit(benchmark::kMillisecond);

void DecodeLayoutIntoFloors(benchmark::State& state)
{
    const auto& text = layoutText();
    for (auto _ : state) {
        // Parses anew in each iteration, as the anchor does, so a ratio of 1 would mean that
        // decoding adds nothing. The result is dereferenced unchecked because the text comes from
        // toJSON above.
        auto document = Value::fromJSON(text);
        auto floors = KVHomeFloorDTO::floorsFromLayout(*document);
        benchmark::DoNotOptimize(floors);
    }
}
BENCHMARK(DecodeLayoutIntoFloors)->Unit(benchmark::kMillisecond);

void ParseIconsIntoValue(benchmark::State& state)
{
    const auto& text = iconText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::fromJSON(text));
}
BENCHMARK(ParseIconsIntoValue)->Unit(benchmark::kMillisecond);

void DecodeIconsWithCornerChecks(benchmark::State& state)
{
    seedCornerList();
    const auto& text = iconText();
    auto& corners = KVItemCornerDTOManager::shareInstance();
    for (auto _ : state) {
        auto reply = Value::fromJSON(text);
        // Filled by the decoder through the pointer; a new one per iteration keeps entries from
        // piling up between runs.
        KVItemDataSource::Forgets forgets;
        auto groups = KVItemDataSource::encodeAllAppFromDictionary(*reply, &forgets);
        long shown = 0;
        for (const auto& group : *groups) {
            // Counts the items whose corner would still be shown. The empty test comes first, so
            // an item without a corner costs no query.
            for (const auto& item : group.icons)
                shown += !item->cornerImageUrlStr.empty()
                    && !corners.queryDataWithFunctionCode(item->appFunctionCode, item->cornerImageUrlStr);
        }
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(forgets);
    }
}
BENCHMARK(DecodeIconsWithCornerChecks)->Unit(benchmark::kMillisecond);

// Parsing, decoding and flattening happen once before the loop, so only the grid is timed. Its
// ratio to the parse is therefore a plain comparison of two costs, with no parse contained in it.
void LayOutLifeGridOf1000(benchmark::State& state)
{
    seedCornerList();
    auto reply = Value::fromJSON(iconText());
    KVItemDataSource::Forgets forgets;
    auto groups = KVItemDataSource::encodeAllAppFromDictionary(*reply, &forgets);
    KVItemDataSource::Items items;
    // Joins the groups into one list in their order, since the grid takes a flat list.
    for (const auto& group : *groups)
        items.insert(items.end(), group.icons.begin(), group.icons.end());
    for (auto _ : state) {
        // A new grid per iteration, so no cells or layout carry over from the one before.
        auto grid = KVLifeHomeItemView::create();
        grid->setItemDataArr(items);
        // Forces the layout inside the timed part; the cells it made are then read so the work has
        // a visible result.
        grid->myCollectionView()->layoutIfNeeded();
        benchmark::DoNotOptimize(grid->myCollectionView()->visibleCells().size());
    }
}
BENCHMARK(LayOutLifeGridOf1000)->Unit(benchmark::kMillisecond);

void printHomeRatio(
    const RunTimesReporter& reporter, const char* what, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->cpu <= 0)
        return;
    // Ours over the anchor, in CPU time, so smaller is better: 9 ms over a 6 ms parse prints
    // ratio=1.50.
    std::printf("%s: %s / %s ratio=%.2f\n", what, ours.c_str(), anchor.c_str(), a->cpu / b->cpu);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printHomeRatio(
        reporter, "a 1,000-module layout into floors", "DecodeLayoutIntoFloors", "ParseLayoutIntoValue");
    printHomeRatio(reporter, "1,000 items into records with corner checks", "DecodeIconsWithCornerChecks",
        "ParseIconsIntoValue");
    printHomeRatio(
        reporter, "a life grid of 1,000 items laid out", "LayOutLifeGridOf1000", "ParseIconsIntoValue");
    // The order matters: the corner list is reset while the database manager still exists, the
    // manager is released next, and only then is the directory removed.
    KVItemCornerDTOManager::shareInstance().reset();
    DatabaseManager::releaseManager();
    std::error_code ignored;
    // With the error code overload a failed removal does not throw, so the exit status stays 0. If
    // no benchmark that needs the directory ran, this call creates it and deletes it straight
    // away.
    std::filesystem::remove_all(benchHome(), ignored);
    benchmark::Shutdown();
    return 0;
}
