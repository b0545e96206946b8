// hiryo-sim: plays many seeded climbs of the main tower headless and prints
// where each ended, a histogram of the floors of defeat and the timings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "game/Climber.h"
#include "platform/DataFiles.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"

// Under the sanitizers: the bytes the program holds, freed blocks in
// quarantine not counted (null in other builds).
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
// Under the sanitizers: hands the quarantine and the allocator's free caches
// back to the system, so the resident memory measures what the game keeps.
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

namespace {
// Resident memory outside AddressSanitizer's shadow (x86-64: the low shadow
// from 0x7fff8000 and the high shadow up to 0x10007fff7fff), so that the
// figure is the program's own memory rather than the checker's bookkeeping.
long ResidentOutsideShadowKiB() {
    // A mapping in smaps is one header line with its address range, followed by field lines such
    // as Rss. The header sets the shadow flag, and the flag then holds for the field lines below
    // it until the next header. The total adds up the Rss of the mappings outside the shadow.
    // Where the file cannot be opened the result is 0, which reads the same as no memory at all.
    FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return 0;
    char line[512];
    unsigned long long start = 0, end = 0;
    bool shadow = false;
    long total = 0;
    while (std::fgets(line, sizeof line, f)) {
        long kib = 0;
        // Both numbers must match for a line to count as a header. A field name that begins with a
        // hex digit, such as Anonymous, can still overwrite start, so the decision is kept in
        // shadow and not worked out again at the Rss line.
        if (std::sscanf(line, "%llx-%llx ", &start, &end) == 2)
            shadow = start >= 0x7fff8000ULL && end <= 0x10007fff8000ULL;
        else if (std::sscanf(line, "Rss: %ld kB", &kib) == 1 && !shadow)
            total += kib;
    }
    std::fclose(f);
    return total;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: hiryo-sim [--climbs N] [--seed S] [--stop-at FLOOR] [--csv FILE] [--rss] [--trace] [--hp N]\n"
                 "                 [--player simple|strong] [--speed 1|2|4]\n"
                 "  --climbs N        climbs to play (default 200), seeds S, S+1, ...\n"
                 "  --seed S          first seed (default 1)\n"
                 "  --stop-at FLOOR   end each climb once ruz stands on that floor\n"
                 "  --csv FILE        one line per climb: seed,floor,result,turns,frames,ms,rss_kib\n"
                 "  --rss             print the resident memory after every climb (under the sanitizers\n"
                 "                    after their allocator hands its caches back)\n"
                 "  --trace           print her state at each turn and every battle message\n"
                 "  --hp N            measuring aid: she starts with N maximum and current hit points\n"
                 "                    (given again when a level-up would cap her maximum), so climbs\n"
                 "                    reach the top and a whole climb can be timed; not balance\n"
                 "  --player P        simple (default): the balance runs' player; strong: the stronger\n"
                 "                    player of game/Planner.h\n"
                 "  --speed N         battle speed 1 (default), 2 or 4: the same climb in fewer shown frames\n"
                 "Saves go to $HIRYO_HOME (a fresh temporary folder when unset).\n");
}
}  // namespace

int main(int argc, char** argv) {
    // For stopAt and startHp, 0 means the option was not given.
    int climbs = 200, stopAt = 0, startHp = 0, speed = 1;
    unsigned long seed = 1;
    std::string csvPath;
    bool showRss = false, trace = false, strong = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option of its own. Each call consumes one argument, so a branch must call it
        // just once; --player keeps the result in p for that reason.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hiryo-sim: %s needs a value\n", a.c_str());
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--climbs")
            climbs = std::atoi(value());
        else if (a == "--seed")
            seed = std::strtoul(value(), nullptr, 10);
        else if (a == "--stop-at")
            stopAt = std::atoi(value());
        else if (a == "--csv")
            csvPath = value();
        else if (a == "--rss")
            showRss = true;
        else if (a == "--trace")
            trace = true;
        else if (a == "--speed") {
            speed = std::atoi(value());
            if (speed != 1 && speed != 2 && speed != 4) {
                std::fprintf(stderr, "hiryo-sim: --speed wants 1, 2 or 4\n");
                return 2;
            }
        } else if (a == "--hp")
            startHp = std::atoi(value());
        else if (a == "--player") {
            std::string p = value();
            if (p != "simple" && p != "strong") {
                std::fprintf(stderr, "hiryo-sim: --player wants simple or strong\n");
                return 2;
            }
            strong = p == "strong";
        } else {
            std::fprintf(stderr, "hiryo-sim: unknown argument %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    // Text that is not a number comes out of atoi as 0 and is refused here too. At least one climb
    // also keeps the percentage below from dividing by zero and gives the median and maximum times
    // an element to read.
    if (climbs < 1) {
        std::fprintf(stderr, "hiryo-sim: --climbs wants a positive number\n");
        return 2;
    }
    if (startHp < 0) {
        std::fprintf(stderr, "hiryo-sim: --hp wants a positive number of hit points\n");
        return 2;
    }
    std::string temporaryHome;  // removed at the end
    if (!std::getenv("HIRYO_HOME")) {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/hiryo-sim.XXXXXX";
        if (!mkdtemp(dir)) {
            std::perror("hiryo-sim: cannot make a temporary save folder");
            return 1;
        }
        temporaryHome = dir;
        // Set before the kit, the data roots and the first climb, so that whatever asks for
        // HIRYO_HOME from here on finds the new folder.
        setenv("HIRYO_HOME", dir, 1);
    }
    auto nullKit = std::make_unique<NullKit>();
    nullKit->recordDraws = false;  // nothing here looks at the draws
    SetKit(std::move(nullKit));
    datafiles::SetRoots(datafiles::DefaultRoots());

    FILE* csv = nullptr;
    if (!csvPath.empty() && !(csv = std::fopen(csvPath.c_str(), "w"))) {
        std::perror(("hiryo-sim: cannot write " + csvPath).c_str());
        return 1;
    }
    if (csv) std::fprintf(csv, "seed,floor,result,turns,frames,ms,rss_kib\n");

    std::map<int, int> deathsByBand;  // floor / 5 -> defeats
    std::vector<double> times;
    std::vector<int> deathFloors;
    int cleared = 0, stuck = 0;
    for (int c = 0; c < climbs; ++c) {
        // Each climb has its own seed, so one line of the output can be played again alone: with
        // --seed 10 the fourth climb is seed 13, and --seed 13 --climbs 1 repeats it, given the
        // same other options.
        unsigned long s = seed + static_cast<unsigned long>(c);
        auto t0 = std::chrono::steady_clock::now();
        ClimbResult r =
            RunClimb(static_cast<uint32_t>(s), 400000, stopAt, trace ? stdout : nullptr, startHp, strong, speed);
        // The clock is read before the purge and the memory reading, so their cost stays out of
        // the climb's time. With --trace the printing is part of it.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(ms);
        // The symbol is weak, so its address has to be tested before the call; in a build without
        // the sanitizers it is null.
        if (showRss && __sanitizer_purge_allocator) __sanitizer_purge_allocator();
        // Read even without --rss, since the CSV has a column for it; only the purge before it
        // depends on the option.
        long rss = ResidentKiB();
        // The first match wins: clear, then stuck, then stopped, and what remains is a defeat. The
        // counting below tests in the same order, so a change to one must be made in the other or
        // the labels and the totals part ways.
        const char* what = r.cleared ? "clear" : r.stuck ? "stuck" : (stopAt && r.floor >= stopAt) ? "stopped" : "fell";
        if (r.cleared)
            ++cleared;
        else if (r.stuck)
            ++stuck;
        else if (!(stopAt && r.floor >= stopAt)) {
            deathFloors.push_back(r.floor);
            // Floors start at 1, hence the minus one: floors 1 to 5 fall in band 0, floor 20 in
            // band 3 (19 / 5) and floor 21 in band 4.
            ++deathsByBand[(r.floor - 1) / 5];
        }
        std::printf("seed %lu: %s on floor %d after %d turns, %ld frames, %.0f ms%s%s", s, what, r.floor, r.turns,
                    r.frames, ms, r.killer.empty() ? "" : ", by ", r.killer.c_str());
        if (showRss) std::printf(", rss %ld KiB", rss);
        if (showRss && __sanitizer_get_current_allocated_bytes)
            std::printf(", heap %zu KiB, outside the shadow %ld KiB", __sanitizer_get_current_allocated_bytes() / 1024,
                        ResidentOutsideShadowKiB());
        std::printf("\n");
        if (csv) std::fprintf(csv, "%lu,%d,%s,%d,%ld,%.1f,%ld\n", s, r.floor, what, r.turns, r.frames, ms, rss);
        // Shows each climb as it ends even when the output goes to a file or a pipe, and keeps the
        // lines already printed if a later climb crashes.
        std::fflush(stdout);
    }
    if (csv) std::fclose(csv);

    std::printf("\ndefeats by floor (each # is one climb):\n");
    // Twenty bands of five cover floors 1 to 100; band 3 prints as 16-20. Looking with count first
    // keeps empty bands from being inserted into the map.
    for (int band = 0; band < 20; ++band) {
        int n = deathsByBand.count(band) ? deathsByBand[band] : 0;
        std::printf("%3d-%3d %4d %s\n", band * 5 + 1, band * 5 + 5, n,
                    std::string(static_cast<size_t>(n), '#').c_str());
    }
    // Both lists must be in order before the summary, which takes medians by index and the slowest
    // climb from the back.
    std::sort(times.begin(), times.end());
    std::sort(deathFloors.begin(), deathFloors.end());
    int between = 0;
    // Both ends count: a defeat on floor 20 or on floor 70 is inside the range.
    for (int f : deathFloors) between += (f >= 20 && f <= 70);
    // The share cleared is out of all climbs, stuck and stopped ones included, while the 20-70
    // share further down is out of defeats alone.
    std::printf("\nclimbs %d, cleared %d (%.1f %%), stuck %d, defeats %zu", climbs, cleared, 100.0 * cleared / climbs,
                stuck, deathFloors.size());
    if (!deathFloors.empty())
        std::printf(", median defeat floor %d, defeats on 20-70: %.1f %%", deathFloors[deathFloors.size() / 2],
                    100.0 * between / static_cast<double>(deathFloors.size()));
    // For an even number of climbs this is the upper of the two middle values: with 200 climbs it
    // is index 100, the 101st time.
    std::printf("\nclimb time: median %.0f ms, max %.0f ms\n", times[times.size() / 2], times.back());
    // Filled only when this run made the folder, so a HIRYO_HOME given by the caller is left in
    // place. A failed removal does not change the exit status.
    if (!temporaryHome.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryHome, ignored);
    }
    return 0;
}
