// Reading the data files that tests loop over (perft suites, reference lists, recorded
// outputs). A test that loops over a file would pass having checked nothing, or only part,
// if the file were missing or cut short; this reader fails the calling test instead.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_data {

// A line of a data file and its number, counted from 1.
struct DataLine {
    int number;
    std::string text;
};

// The data lines of a file: every line after the first headerLines, less blank lines and
// '#' comments. The calling test fails, naming the file, when it cannot be read or holds
// fewer than expectedRows data lines.
inline std::vector<DataLine> readDataLines(const std::string& path, size_t expectedRows, int headerLines = 0) {
    std::ifstream in(path);
    std::vector<DataLine> lines;
    if (!in.is_open()) {
        ADD_FAILURE() << path << ": cannot be opened";
        return lines;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (number <= headerLines || text.empty() || text[0] == '#') continue;
        lines.push_back({number, text});
    }
    if (in.bad()) ADD_FAILURE() << path << ": read error";
    if (lines.size() < expectedRows)
        ADD_FAILURE() << path << ": " << lines.size() << " data lines, expected " << expectedRows;
    return lines;
}

// Data rows of the perft suites of the shared folder as they stand beside the repository
// (the count on their first line not included); 0 for a suite not listed here.
constexpr size_t perftSuiteRows(std::string_view fileName) {
    if (fileName == "standard.txt") return 709;
    if (fileName == "edge.txt") return 255;
    return 0;
}

}  // namespace test_data
