// Fixed-depth searches whose moves, scores and node counts are kept in
// tests/data/early-search-signature.txt. The file is the program's own output, so it is a
// change detector, not an oracle: a one-line change to a search rule changes the node
// count of some row even when the moves and scores stay. Each search starts from cleared
// tables and history, so every row stands on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "search_test_support.h"
#include "root.h"
#include "think.h"

using namespace early;

namespace {

struct Search {
    const char* fen;
    int depth;
    // A row with a window is one root search at the depth with the window (alpha,
    // alpha + 1) instead of the deepening: where no value lies strictly inside, Black's root
    // must search each later move once, on its null window alone.
    bool window = false;
    int32_t alpha = 0;
};

// Between them the positions bring in every rule of the nodes, the roots and the capture
// search; the comment says what each one is there for.
constexpr Search SEARCHES[] = {
    // Quiet middlegames, each side to move: null moves, late-move reductions, futility at
    // depth 1 and table cut-offs all over the tree.
    {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 5},
    {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R b KQ -", 5},
    // Many captures of every kind, even exchanges among them, for both sides.
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq -", 4},
    // Knights facing knights and bishops facing bishops, each defended once: even trades.
    {"r2qk2r/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2QK2R w KQkq -", 4},
    {"r2qk2r/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2QK2R b KQkq -", 4},
    // A passed pawn about to reach the seventh rank, for White and (second rank) for Black.
    {"3r2k1/5ppp/1P6/8/8/8/5PPP/2R3K1 w - -", 6},
    {"2r3k1/5ppp/8/8/8/1p6/5PPP/3R2K1 b - -", 6},
    // Checks with a single reply: the rook's check at the root's child, and deeper ones.
    {"6k1/5pp1/7p/8/8/8/5PPP/R5K1 w - -", 5},
    {"r5k1/5ppp/8/8/8/7P/5PP1/6K1 b - -", 5},
    // Endgames searched deeper: null moves reduced by 4 and nodes deep enough that a null
    // move could follow a null move.
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 7},
    {"8/8/4k3/3p4/3P4/4K3/8/8 b - -", 10},
    {"2r3k1/5pp1/7p/8/8/7P/5PP1/3R2K1 w - -", 8},
    {"3r2k1/1p3pp1/7p/8/8/7P/5PP1/2R3K1 b - -", 8},
    {"4k3/8/8/8/8/8/4P3/4K3 w - -", 12},
    // Capture-promotions, ordered by history and so often late moves, are never reduced.
    {"r1r3k1/1P3ppp/8/8/8/8/5PPP/3R2K1 b - -", 5},
    {"3r2k1/5ppp/8/8/8/8/1p3PPP/R1R3K1 w - -", 5},
    // Root searches on a window one point wide, at and beside the deepening's score.
    {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R b KQ -", 4, true, 30},
    {"3r2k1/1p3pp1/7p/8/8/7P/5PP1/2R3K1 b - -", 6, true, -100},
    {"r2qk2r/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2QK2R w KQkq -", 4, true, 7},
};

constexpr char FILE_NAME[] = "early-search-signature.txt";

std::string rowOf(const Search& s) {
    early_test::searchTablesUsed = true;  // clear them whatever ran before in this process
    early_test::clearSearchTables();
    Position& pos = early_test::searchPosition(s.fen);
    std::ostringstream row;
    if (s.window) {
        const int32_t beta = s.alpha + 1;
        const int32_t v = pos.sideToMove == 0 ? searchRootWhite(pos, s.alpha, beta, s.depth)
                                              : searchRootBlack(pos, s.alpha, beta, s.depth);
        row << s.fen << " | " << s.depth << " in " << s.alpha << "," << beta << " | - | " << v << " | " << pos.nodes;
        return row.str();
    }
    const Move move = searchToDepth(pos, s.depth);
    row << s.fen << " | " << s.depth << " | " << early_test::moveText(move) << " | " << pos.bestScore << " | "
        << pos.nodes;
    return row.str();
}

}  // namespace

// With EARLY_SEARCH_SIGNATURE_WRITE set to a path, the test writes the file there instead
// of comparing: the way to print it afresh after a deliberate change to the search.
TEST(EarlySearchSignature, FixedDepthSearchesMatchTheRecordedRows) {
    if (const char* out = std::getenv("EARLY_SEARCH_SIGNATURE_WRITE")) {
        std::ofstream file(out);
        ASSERT_TRUE(file.is_open()) << "cannot write " << out;
        file << "# Fixed-depth searches of the earlier engine, each from cleared tables and history.\n"
                "# Line: FEN | depth | best move | score (White's view) | nodes\n"
                "# A root search on one window reads \"DEPTH in ALPHA,BETA\", with no move.\n"
                "# Made from the program's own output: a change detector, not an oracle. A difference\n"
                "# means the search changed; whether the new result is right is judged by hand.\n"
                "# Print afresh after a deliberate change, from the source tree:\n"
                "#   EARLY_SEARCH_SIGNATURE_WRITE=tests/data/early-search-signature.txt \\\n"
                "#     build/bin/early_tests64 --gtest_filter='EarlySearchSignature.*'\n";
        for (const Search& s : SEARCHES) file << rowOf(s) << '\n';
        GTEST_SKIP() << "wrote " << out;
    }

    const std::string path = std::string(BRELSTAN_TEST_DATA_DIR) + "/" + FILE_NAME;
    const size_t count = sizeof SEARCHES / sizeof SEARCHES[0];
    const std::vector<early_test::DataLine> recorded = early_test::readDataLines(path, count);
    ASSERT_GE(recorded.size(), count) << "print " << path << " afresh";
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(rowOf(SEARCHES[i]), recorded[i].text) << path << ":" << recorded[i].number;
}
