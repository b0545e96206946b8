// Replays fuzz corpora through their targets: hiryo_fuzz_replay NAME PATH...
// (each PATH a file or a folder of files). A quick regression run of every
// input the fuzzers kept; a crash or a sanitizer report fails it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fuzzing {
namespace {
std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}
}  // namespace

bool Register(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}
}  // namespace fuzzing

int main(int argc, char** argv) {
    auto& targets = fuzzing::Targets();
    if (argc < 3 || !targets.count(argv[1])) {
        std::fprintf(stderr, "usage: hiryo_fuzz_replay NAME PATH...\ntargets:");
        for (auto& [name, t] : targets) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    fuzzing::Target target = targets[argv[1]];
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) inputs.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            inputs.push_back(p);
        } else {
            std::fprintf(stderr, "hiryo_fuzz_replay: no such input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "hiryo_fuzz_replay: no inputs for %s\n", argv[1]);
        return 2;
    }
    for (auto& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], inputs.size());
    return 0;
}
