/*
 * Shared helpers for the earlier engine's unit tests. They read perft suite rows into full FENs,
 * set positions from FENs, collect legal moves through the search-level generators, and turn moves
 * into coordinate text. A global test environment builds the bitboard tables once before any test
 * runs, so every helper can rely on them. findMove works through legalMoves and moveText.
 */
#include "early_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "bitboards.h"
#include "movegen.h"
#include "movetext.h"

namespace early_test {

namespace {

// The tables are built once for the whole test binary, as the program builds them at start.
class EarlyTablesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { early::initBitboardTables(); }
};

::testing::Environment* const tablesEnvironment = ::testing::AddGlobalTestEnvironment(new EarlyTablesEnvironment);

}  // namespace

std::vector<SuiteRow> readSuite(const std::string& fileName) {
    const size_t expected = test_data::perftSuiteRows(fileName);
    EXPECT_GT(expected, 0u) << "no known row count for the suite " << fileName;
    const std::string path = std::string(BRELSTAN_SHARED_DIR) + "/perft/" + fileName;
    std::vector<SuiteRow> rows;
    for (const DataLine& line : readDataLines(path, expected, 1)) {
        std::istringstream fields(line.text);
        SuiteRow row;
        std::string placement, side, castling, ep;
        // Each row needs seven whitespace-separated fields. A short or malformed row fails the
        // test but is skipped, so later rows are still read.
        if (!(fields >> row.name >> placement >> side >> castling >> ep >> row.depth >> row.expected)) {
            ADD_FAILURE() << path << ":" << line.number << ": not a suite row";
            continue;
        }
        // The suites store only the four FEN fields, so " 0 1" supplies the halfmove clock and
        // move number.
        row.fen = placement + " " + side + " " + castling + " " + ep + " 0 1";
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> distinctSuitePositions() {
    std::vector<std::string> positions;
    std::set<std::string> seen;
    for (const char* file : {"standard.txt", "edge.txt"})
        for (const SuiteRow& row : readSuite(file))
            if (seen.insert(row.fen).second) positions.push_back(row.fen);
    return positions;
}

void setFen(early::Position& pos, const std::string& fen) {
    std::string text = fen;
    // Exactly three spaces means four fields, so "4k3/8/8/8/8/8/8/4K3 w - -" gains " 0 1". A
    // six-field FEN passes unchanged.
    if (std::count(text.begin(), text.end(), ' ') == 3) text += " 0 1";
    early::setPositionFromFen(pos, text.c_str());
}

std::unique_ptr<early::Position> positionFromFen(const std::string& fen) {
    auto pos = std::make_unique<early::Position>();
    setFen(*pos, fen);
    return pos;
}

std::vector<early::Move> legalMoves(const early::Position& pos) {
    early::MoveList list;
    const early::Bitboard checkers = pos.currentState->checkers;
    early::Move* end;
    if (pos.sideToMove == 0) {
        // A nonzero checkers & (checkers - 1) means at least two checkers, so only king moves
        // apply; one checker uses evasions. Black always uses the single search generator.
        end = checkers == 0                 ? early::generateMovesWhite(pos, list)
              : (checkers & (checkers - 1)) ? early::generateKingMovesWhite(pos, list)
                                            : early::generateEvasionsWhite(pos, list);
    } else {
        end = early::generateSearchMovesBlack(pos, list);
    }
    return toVector(list, end);
}

std::vector<early::Move> toVector(const early::Move* begin, const early::Move* end) {
    return std::vector<early::Move>(begin, end);
}

std::string moveText(early::Move move) {
    std::string text;
    // Characters are peeled from the low byte, which holds the last one, and each is inserted at
    // the front. The loop stops at the first zero byte.
    for (early::PackedText packed = early::moveToPackedText(move); packed != 0; packed >>= 8)
        text.insert(text.begin(), static_cast<char>(packed & 0xFF));
    return text;
}

std::vector<std::string> moveTexts(const std::vector<early::Move>& moves) {
    std::vector<std::string> texts;
    for (early::Move m : moves) texts.push_back(moveText(m));
    return texts;
}

early::Move findMove(const early::Position& pos, const std::string& text) {
    for (early::Move m : legalMoves(pos))
        if (moveText(m) == text) return m;
    return 0;
}

}  // namespace early_test
