// Replays inputs through a fuzz harness without the fuzzer:
//   fuzz_replay_NAME SEEDS CORPUS [FILE-OR-FOLDER...]
// every file named, and every file of every folder named (in name order), once each. CORPUS
// must give at least SEEDS inputs, the number of committed seeds: a renamed, emptied or cut
// corpus would otherwise pass with less replayed. A later one that is missing is skipped, so
// a target without regressions needs no empty folder. A file that cannot be read fails the
// run, and so does a broken property (it aborts).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "harness.h"

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SEEDS CORPUS [FILE-OR-FOLDER...]\n", argv[0]);
        return 1;
    }
    const long seeds = std::strtol(argv[1], nullptr, 10);
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else if (std::filesystem::exists(named)) {
            files.push_back(named);
        }
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (!in.is_open() || in.bad()) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
        if (i == 2 && static_cast<long>(files.size()) < seeds) {
            std::fprintf(stderr, "%zu inputs in %s, expected %ld\n", files.size(), argv[i], seeds);
            return 1;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    return 0;
}
