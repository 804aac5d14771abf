// Pinyin of contact names with the shipped GB 2312 table against ICU's Han-Latin transform of the same
// names, and the contact pickers' section list over a book of 2,000 people. Prints ratio= lines:
// our time over the anchor's, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Transliteration.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Level-1 GB 2312 characters, the ones names are mostly made of.
std::string commonCharacter(std::uint32_t index)
{
    static const std::string characters = [] {
        // A spread of common surname and given-name characters.
        return std::string(
            "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁"
            "任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛阎段雷侯龙史陶黎贺顾毛郝龚邵万钱严"
            "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红梅鹏飞鑫宇浩然思雨欣怡子轩梓涵一诺");
    }();
    const size_t count = characters.size() / 3;
    return characters.substr((index % count) * 3, 3);
}

std::vector<std::string> makeNames(size_t count)
{
    std::vector<std::string> names;
    names.reserve(count);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (size_t i = 0; i < count; ++i) {
        std::string name = commonCharacter(next()) + commonCharacter(next());
        if (next() % 2)
            name += commonCharacter(next());
        names.push_back(std::move(name));
    }
    return names;
}

const std::vector<std::string>& names()
{
    static const std::vector<std::string> list = makeNames(10000);
    return list;
}

void PinyinTable(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& name : names())
            benchmark::DoNotOptimize(PLMChineseToPinyin::pinyinFromChineseString(name));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names().size()));
}
BENCHMARK(PinyinTable)->Unit(benchmark::kMillisecond);

void PinyinICUHanLatin(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& name : names())
            benchmark::DoNotOptimize(
                platform::Transliteration::transform(name, "Han-Latin; Latin-ASCII; Upper"));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names().size()));
}
BENCHMARK(PinyinICUHanLatin)->Unit(benchmark::kMillisecond);

void fillBook(size_t people)
{
    std::vector<platform::device::AddressBookPerson> book;
    for (size_t i = 0; i < people; ++i) {
        platform::device::AddressBookPerson person;
        const std::string& name = names()[i];
        person.lastName = name.substr(0, 3);
        person.firstName = name.substr(3);
        char phone[32];
        std::snprintf(phone, sizeof phone, "+86 138-%04zu-%04zu", i % 10000, (i * 7) % 10000);
        person.phones.push_back(phone);
        if (i % 5 == 0)
            person.phones.push_back("010-" + std::to_string(60000000 + i)); // a landline, skipped
        book.push_back(std::move(person));
    }
    platform::device::AddressBook::setPeople(std::move(book));
}

void MobileInfoArr2000(benchmark::State& state)
{
    fillBook(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMChineseToPinyin::getMobileInfoArr());
}
BENCHMARK(MobileInfoArr2000)->Unit(benchmark::kMillisecond);

// The anchor of the section list: ICU's pinyin of the same 2,000 names, the work a picker built on
// the transform would do for its index alone.
void ICUHanLatin2000(benchmark::State& state)
{
    for (auto _ : state) {
        for (size_t i = 0; i < 2000; ++i)
            benchmark::DoNotOptimize(
                platform::Transliteration::transform(names()[i], "Han-Latin; Latin-ASCII; Upper"));
    }
}
BENCHMARK(ICUHanLatin2000)->Unit(benchmark::kMillisecond);

void printRatio(
    const RunTimesReporter& reporter, const char* label, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->real <= 0)
        return;
    std::printf("%s ratio=%.3f (%s %.3f ms, %s %.3f ms)\n", label, a->real / b->real, ours.c_str(),
        a->real * 1e3, anchor.c_str(), b->real * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(
        reporter, "pinyin of 10000 names, table over ICU Han-Latin:", "PinyinTable", "PinyinICUHanLatin");
    printRatio(reporter,
        "section list of 2000 contacts over ICU Han-Latin of their names:", "MobileInfoArr2000",
        "ICUHanLatin2000");
    benchmark::Shutdown();
    return 0;
}
