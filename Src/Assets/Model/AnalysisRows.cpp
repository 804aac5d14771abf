/*
 * Fills the row lists shared by the two analysis records and decides the order in which their
 * kinds are parsed.
 */
#include "Src/Assets/Model/AnalysisRows.h"

#include "Src/Assets/Model/AssetsReply.h"

using platform::Value;
using platform::gfx::Color;

Color AnalysisRows::colorOf(int number)
{
    switch (number) {
    case 1:
        return Color::fromHex(0x3BD290);
    case 2:
        return Color::fromHex(0xFA8481);
    case 3:
        return Color::fromHex(0xFFBA00);
    case 4:
        return Color::fromHexString("cc7bdb").value_or(Color::fromHex(0xCC7BDB));
    // Takes number 5 and anything outside 1 to 4.
    default:
        return Color::fromHex(0x82ADEF);
    }
}

std::string AnalysisRows::dotOf(int number)
{
    return "point_" + std::to_string(number);
}

void AnalysisRows::clear()
{
    names.clear();
    values.clear();
    colors.clear();
    dots.clear();
}

void AnalysisRows::append(
    int number, const std::string& value, const Value& kind, const std::string& defaultName)
{
    values.push_back(value);
    // Colours cover drawable values only, so `colors` can be shorter than the other lists: a row
    // of "----" followed by one of 100 yuan gives two names but one colour. Never index it by row.
    if (!AssetsReply::isZero(value) && value != "----")
        colors.push_back(colorOf(number));
    dots.push_back(dotOf(number));
    const std::string name
        = AssetsReply::isNull(kind["name"]) ? std::string() : AssetsReply::text(kind["name"]);
    names.push_back(name.empty() ? defaultName : name);
}

void AnalysisRows::appendDefault(int number, const std::string& defaultName)
{
    names.push_back(defaultName);
    values.push_back("----");
    dots.push_back(dotOf(number));
}

std::vector<std::string> AnalysisRows::order(const Value& data, std::vector<std::string> fallback)
{
    const Value& orders = data["orders"];
    const std::string text = AssetsReply::isNull(orders) ? std::string() : AssetsReply::text(orders);
    if (text.empty())
        return fallback;
    std::vector<std::string> keys;
    std::size_t start = 0;
    // "zoz,fund" gives "zoz" from 0 to 3, then "fund" from 4 to 8; start becomes 9 and the loop
    // ends. Keys are not trimmed, and a trailing comma yields an empty last key, which the
    // records' parsers skip.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        keys.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}
