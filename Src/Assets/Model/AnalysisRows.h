#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"

#include <string>
#include <vector>

// The parallel row lists of an analysis record: names, values, dot images and the chart colours of the
// rows whose value is neither zero nor "----". Dot "point_N" and colour N belong together.
// It refers to the lists a record owns.
struct AnalysisRows {
    std::vector<std::string>& names;
    std::vector<std::string>& values;
    std::vector<platform::gfx::Color>& colors;
    std::vector<std::string>& dots;

    static platform::gfx::Color colorOf(int number);
    static std::string dotOf(int number);

    void clear();
    // A row of a valid kind; a missing name takes the kind's own so the lists stay parallel.
    void append(
        int number, const std::string& value, const platform::Value& kind, const std::string& defaultName);
    // The "----" row of a kind whose block is missing or refused.
    void appendDefault(int number, const std::string& defaultName);
    // The kind keys of "orders" in order, or `fallback` when it is missing or empty.
    static std::vector<std::string> order(const platform::Value& data, std::vector<std::string> fallback);
};
