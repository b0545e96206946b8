// data.dat alone: the keyed archive of the fuzzer's data root is opened and
// the game's texts are looked up, read whole and as lines through it; a read
// file exists and reads the same again, as the same lines. An image is sized
// through the kit's loader. The archive is the only data there is; its key
// is the one of the Archive target, so that the two share their corpora.
#include <string>
#include <vector>

#include "fuzz/ArchiveInput.h"
#include "fuzz/FastFuzz.h"
#include "magic/MagicBuilder.h"
#include "platform/DataText.h"

namespace {
using archiveinput::kKey;
using archiveinput::kTexts;
constexpr const char* kImage = "data/image/window/Window1.png";
}  // namespace

HIRYO_FUZZ_TARGET(ArchiveRead) {
    static const bool keyed = [] {
        // Only the fuzzer's root: what the archive lacks is missing, not read loose.
        datafiles::SetRoots({datafuzz::Root()});
        datafiles::SetArchiveKey(kKey);
        return true;
    }();
    (void)keyed;
    fastfuzz::Begin();
    datafuzz::PutData("data.dat", data, size);
    std::string bytes, again;
    std::vector<std::string> lines, split;
    for (const char* path : kTexts) {
        const bool exists = datafiles::Exists(path);
        const bool read = datafiles::Read(path, bytes);
        if (read && !exists) fastfuzz::Broken("ArchiveRead", std::string(path) + " reads but does not exist");
        if (datafiles::Read(path, again) != read || (read && again != bytes))
            fastfuzz::Broken("ArchiveRead", std::string(path) + " reads differently the second time");
        lines.clear();
        if (datafiles::ReadLines(path, CDistribution::kLineBytes, lines) != read)
            fastfuzz::Broken("ArchiveRead", std::string(path) + " reads whole and as lines differently");
        if (read) {
            split.clear();
            datafiles::SplitLines(bytes, CDistribution::kLineBytes, split);
            if (split != lines) fastfuzz::Broken("ArchiveRead", std::string(path) + " has other lines than its bytes");
        }
        lines.clear();
        ReadDataText(path, 256, lines);
    }
    int handle = kit().Images().Load(kImage);
    int w = 0, h = 0;
    if (handle >= 0 && kit().Images().Size(handle, w, h)) kit().Images().Draw(handle, 0, 0, false);
    if (handle >= 0) kit().Images().Delete(handle);
    // The archive, its entries and the paths found in it go with the input:
    // what an input allocates it frees, or libFuzzer runs it again to look
    // for a leak.
    datafiles::ClearCache();
    fastfuzz::End();
    return 0;
}
