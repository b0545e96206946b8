// save/token.dat: the two access-token texts, read when the store is made at
// start-up and written back (owner-only) by the exit sequence; a second load
// must find what was written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "persistence/TokenStore.h"

HIRYO_FUZZ_TARGET(TokenDat) {
    fuzzing::Prepare();
    fuzzing::PutFile("save/token.dat", data, size);
    TokenStore() = CTokenStore();
    const CTokenStore loaded = TokenStore();
    if (TokenStore().Save()) {
        // What was written reads back, cut to the field less its terminator.
        CTokenStore again;
        auto cut = [](const std::string& s) { return s.substr(0, CTokenStore::kField - 1); };
        if (again.accessToken != cut(loaded.accessToken) || again.accessTokenSecret != cut(loaded.accessTokenSecret)) {
            std::fprintf(stderr, "TokenDat: the written token file reads back different\n");
            std::abort();
        }
    }
    ResetGameState();
    return 0;
}
