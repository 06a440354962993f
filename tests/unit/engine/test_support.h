// Shared set-up of the engine unit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fen.h"
#include "position.h"
#include "tables.h"

// The tables are built once per test program, as the engine does at start-up.
inline void ensureTables() {
    static const bool built = (initTables(), true);
    (void)built;
}

// Positions are large (the ply stack); keep them off the stack.
inline std::unique_ptr<Position> newPosition() {
    ensureTables();
    auto p = std::make_unique<Position>();
    resetPosition(*p);
    return p;
}

inline std::unique_ptr<Position> positionFromFen(const char* fen) {
    auto p = newPosition();
    setPositionFromText(*p, fen);
    return p;
}

// Square from its name ("e4").
constexpr Square sq(const char* name) { return (name[0] - 'a') + 8 * (name[1] - '1'); }

inline Bitboard squares(std::initializer_list<const char*> names) {
    Bitboard b = 0;
    for (const char* n : names) b |= Bitboard{1} << sq(n);
    return b;
}

inline std::string fenOf(const Position& p) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    writeFen(p, f);
    std::fclose(f);
    std::string s(text, size);
    std::free(text);
    return s;
}

// A line of a data file and its number, counted from 1.
struct DataLine {
    int number;
    std::string text;
};

// The data lines of a file: every line after the first headerLines, less blank lines and
// '#' comments. The calling test fails, naming the file, when it cannot be read or holds
// fewer than expectedRows data lines: a test that loops over them would otherwise pass
// having checked nothing, or only part.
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
