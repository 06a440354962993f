// Every shared perft suite through the suite runner, in both counting modes. The suites are
// cut into chunks of about equal work so that the chunks run in parallel. A missing or
// empty suite fails: the suites always stand beside the repository.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "movegen_test_support.h"
#include "perft.h"

namespace {

// One suite row: the name is its first word and the expected count its seventh, while the whole
// record is kept so the runner can re-read it unchanged.
struct SuiteTest {
    std::string name;
    std::string line;  // the whole record, as the runner reads it
    unsigned long long expected;
};

// announced is the count written at the top of the file; it stays 0 when the file cannot be
// opened, which the test turns into a failure.
struct Suite {
    int announced = 0;
    std::vector<SuiteTest> tests;
};

// A missing, cut or malformed suite fails the calling test, naming the file.
Suite readSuite(const std::string& file) {
    const std::string path = std::string(BRELSTAN_SHARED_DIR) + "/perft/" + file;
    Suite suite;
    const size_t knownRows = test_data::perftSuiteRows(file);
    EXPECT_GT(knownRows, 0u) << "no known row count for the suite " << file;
    // Only the leading count is read here, by a separate stream from the row reader.
    std::ifstream(path) >> suite.announced;
    for (const DataLine& line : readDataLines(path, knownRows, 1)) {
        std::istringstream words(line.text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // A row needs exactly seven whitespace-separated words; others are reported and skipped,
        // so the size check against announced then fails too.
        if (w.size() != 7) {
            ADD_FAILURE() << path << ":" << line.number << ": not a suite row";
            continue;
        }
        suite.tests.push_back({w[0], line.text, std::stoull(w[6])});
    }
    return suite;
}

// Contiguous chunk `index` of `chunks`, cut where the running sum of expected counts
// crosses each equal share.
std::vector<SuiteTest> chunkOf(const std::vector<SuiteTest>& tests, int index, int chunks) {
    long double total = 0;
    // Each test weighs its expected count plus one, so rows expecting zero still take a share.
    // Example: expected 5, 0, 5 in 2 chunks gives weights 6, 1, 6 and total 13; owners are
    // 0*2/13=0, 6*2/13=0 and 7*2/13=1.
    for (const SuiteTest& t : tests) total += t.expected + 1;
    std::vector<SuiteTest> chunk;
    long double running = 0;
    for (const SuiteTest& t : tests) {
        // The owner comes from the weight before the test, and min keeps the last test inside the
        // final chunk.
        const int owner = std::min(chunks - 1, static_cast<int>(running * chunks / total));
        running += t.expected + 1;
        if (owner == index) chunk.push_back(t);
    }
    return chunk;
}

struct Row {
    std::string name;
    long long expected;
    unsigned long long count;
    int passed, tallyPassed, tallyRun;
};

// The runner is fed a temporary file in the suite format, a count line then the records; output
// lines that do not parse into all six fields are dropped.
std::vector<Row> runSuite(const std::vector<SuiteTest>& tests, int mode) {
    FILE* input = std::tmpfile();
    FILE* output = std::tmpfile();
    std::fprintf(input, "%zu\n", tests.size());
    for (const SuiteTest& t : tests) std::fprintf(input, "%s\n", t.line.c_str());
    // Both files must be rewound between writing and reading, or the runner and the parser would
    // start at the end.
    std::rewind(input);
    runPerftSuite(output, input, mode);
    std::rewind(output);
    std::vector<Row> rows;
    char line[256], name[64];
    while (std::fgets(line, sizeof line, output)) {
        Row r{};
        if (std::sscanf(line, " %63s %lld %llu %d/1 %d/%d", name, &r.expected, &r.count, &r.passed, &r.tallyPassed,
                        &r.tallyRun) == 6) {
            r.name = name;
            rows.push_back(r);
        }
    }
    std::fclose(input);
    std::fclose(output);
    return rows;
}

using SuiteChunk = std::tuple<std::string, int, int, int>;  // file, chunk, chunks, mode

class PerftSuite : public testing::TestWithParam<SuiteChunk> {};

TEST_P(PerftSuite, EveryTestOfTheChunkPasses) {
    const auto& [file, index, chunks, mode] = GetParam();
    ensureTablesBuilt();
    Suite suite = readSuite(file);
    ASSERT_GT(suite.announced, 0) << "no suite at " << BRELSTAN_SHARED_DIR << "/perft/" << file;
    ASSERT_EQ(suite.tests.size(), static_cast<size_t>(suite.announced)) << file;
    const std::vector<SuiteTest> chunk = chunkOf(suite.tests, index, chunks);
    // A single very heavy test can leave a neighbouring chunk empty, which this reports.
    ASSERT_FALSE(chunk.empty()) << file << " chunk " << index + 1 << " of " << chunks;

    const std::vector<Row> rows = runSuite(chunk, mode);
    ASSERT_EQ(rows.size(), chunk.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, chunk[i].name);
        EXPECT_EQ(rows[i].count, chunk[i].expected) << chunk[i].line;
        EXPECT_EQ(rows[i].passed, 1) << chunk[i].line;
    }
    // The last row carries the running tally, so it must count every test of the chunk.
    EXPECT_EQ(rows.back().tallyPassed, static_cast<int>(chunk.size()));
    EXPECT_EQ(rows.back().tallyRun, static_cast<int>(chunk.size()));
}

std::vector<SuiteChunk> allChunks() {
    std::vector<SuiteChunk> all;
    for (int mode : {0, 1}) {
        for (int i = 0; i < 8; ++i) all.emplace_back("standard.txt", i, 8, mode);
        for (int i = 0; i < 4; ++i) all.emplace_back("edge.txt", i, 4, mode);
    }
    return all;
}

// For example, standard.txt as chunk index 2 of 8 in mode 1 is named standard_3of8_bulk.
std::string chunkName(const testing::TestParamInfo<SuiteChunk>& info) {
    const auto& [file, index, chunks, mode] = info.param;
    return file.substr(0, file.find('.')) + "_" + std::to_string(index + 1) + "of" + std::to_string(chunks) +
           (mode == 0 ? "_plain" : "_bulk");
}

INSTANTIATE_TEST_SUITE_P(Shared, PerftSuite, testing::ValuesIn(allChunks()), chunkName);

}  // namespace
