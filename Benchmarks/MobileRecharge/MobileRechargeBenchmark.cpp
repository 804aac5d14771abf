// The top-up page's contact work over a book of 2,000 people: building the contact map (the section
// list read from the book, then number to name) with the near-miss search of a typed number, and the
// picker's search for each keystroke of a name, its pinyin and a number. The anchor is the bare loop
// that compares the typed number with 2,000 numbers digit by digit. Prints ratio= lines: our time over
// the anchor's, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPeople = 2000;

const std::vector<std::string>& rechargeBenchNames()
{
    static const std::vector<std::string> names = [] {
        const std::string characters = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田"
                                       "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红梅鹏飞鑫宇浩";
        const std::size_t count = characters.size() / 3;
        std::vector<std::string> list;
        std::uint32_t seed = 2026;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 8;
        };
        for (std::size_t i = 0; i < kPeople; ++i)
            list.push_back(characters.substr((next() % count) * 3, 3)
                + characters.substr((next() % count) * 3, 3) + characters.substr((next() % count) * 3, 3));
        return list;
    }();
    return names;
}

std::string rechargeBenchNumber(std::size_t i)
{
    char phone[16];
    std::snprintf(phone, sizeof phone, "138%04zu%04zu", (i * 37) % 10000, (i * 7919) % 10000);
    return phone;
}

void rechargeBenchFillBook()
{
    std::vector<platform::device::AddressBookPerson> book;
    for (std::size_t i = 0; i < kPeople; ++i) {
        platform::device::AddressBookPerson person;
        person.lastName = rechargeBenchNames()[i].substr(0, 3);
        person.firstName = rechargeBenchNames()[i].substr(3);
        const std::string number = rechargeBenchNumber(i);
        person.phones.push_back(
            "+86 " + number.substr(0, 3) + "-" + number.substr(3, 4) + "-" + number.substr(7));
        book.push_back(std::move(person));
    }
    platform::device::AddressBook::setPeople(std::move(book));
    platform::device::AddressBook::setAccessGranted(true);
}

// One digit off the 1000th contact's number, so the search has something to find.
std::string rechargeBenchTyped()
{
    std::string typed = rechargeBenchNumber(1000);
    typed[10] = typed[10] == '9' ? '0' : static_cast<char>(typed[10] + 1);
    return typed;
}

void ContactMapAndNearMiss2000(benchmark::State& state)
{
    rechargeBenchFillBook();
    const std::string typed = rechargeBenchTyped();
    std::size_t found = 0;
    for (auto _ : state) {
        PLMChineseToPinyin::KnownNumbers known;
        for (const auto& section : PLMChineseToPinyin::getMobileInfoArr())
            for (const auto& record : section.records)
                known.emplace_back(record->mobileNum(), record->remark());
        bool done = false;
        PLMChineseToPinyin::fuzzyMatchPhonenumber(typed, std::move(known), 2, 3,
            [&](bool, const std::string&, std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> matches) {
                found = matches.size();
                done = true;
            });
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(ContactMapAndNearMiss2000)->Unit(benchmark::kMillisecond);

void PickerSearchPerKeystroke2000(benchmark::State& state)
{
    rechargeBenchFillBook();
    auto picker = PLMPhoneAddressBookViewController::create();
    picker->setMobileInfoArr(PLMChineseToPinyin::getMobileInfoArr());
    const std::vector<std::string> keystrokes
        = { "王", "王伟", "w", "wa", "wan", "wang", "1", "13", "138", "1380" };
    std::size_t hits = 0;
    for (auto _ : state)
        for (const auto& text : keystrokes)
            hits += picker->filterArrayWithKeyword(text).size();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(PickerSearchPerKeystroke2000)->Unit(benchmark::kMillisecond);

// The anchor: the typed number against 2,000 numbers held as text, digit by digit.
void BareComparison2000(benchmark::State& state)
{
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < kPeople; ++i)
        numbers.push_back(rechargeBenchNumber(i));
    const std::string typed = rechargeBenchTyped();
    std::size_t near = 0;
    for (auto _ : state) {
        for (const auto& number : numbers) {
            int differing = 0;
            for (std::size_t d = 0; d < 11; ++d)
                differing += number[d] != typed[d];
            near += differing <= 2;
        }
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BareComparison2000)->Unit(benchmark::kMillisecond);

void rechargeBenchRatio(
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
    rechargeBenchRatio(reporter,
        "contact map and near-miss search of 2000 contacts over the bare comparison:",
        "ContactMapAndNearMiss2000", "BareComparison2000");
    rechargeBenchRatio(reporter,
        "picker search of 10 keystrokes over 2000 contacts over the bare comparison:",
        "PickerSearchPerKeystroke2000", "BareComparison2000");
    return 0;
}
