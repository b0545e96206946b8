// save/token.dat alone: the two access-token texts are loaded and written
// back owner-only; a second load must find what was written, and the file
// must be the owner's alone.
#include "fuzz/FastFuzz.h"
#include "persistence/TokenStore.h"
#include "platform/Disk.h"
#include "platform/SaveFiles.h"

HIRYO_FUZZ_TARGET(TokenDatRead) {
    fastfuzz::Begin();
    fuzzing::PutFile("save/token.dat", data, size);
    const CTokenStore loaded;
    if (loaded.Save()) {
        const CTokenStore again;
        auto cut = [](const std::string& s) { return s.substr(0, CTokenStore::kField - 1); };
        if (again.accessToken != cut(loaded.accessToken) || again.accessTokenSecret != cut(loaded.accessTokenSecret))
            fastfuzz::Broken("TokenDatRead", "the written token file reads back different");
        disk::Info info;
        if (!disk::InfoAt(savefiles::FullPath("save/token.dat"), info, false) || (info.mode & 077) != 0)
            fastfuzz::Broken("TokenDatRead", "the token file is not the owner's alone");
    }
    fastfuzz::End();
    return 0;
}
