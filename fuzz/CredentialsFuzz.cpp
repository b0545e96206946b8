// credentials: the sharing service's application key and secret, lines
// "app_key=" and "app_secret=" of a text file in the user data folder, read
// when the token store is made at start-up. Then a run record is shared as
// the ranking screen does: its link is built and opened, and the store is
// written back by the exit sequence.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "persistence/Ranking.h"
#include "persistence/TokenStore.h"
#include "platform/NullKit.h"
#include "screens/RecordTweet.h"

HIRYO_FUZZ_TARGET(Credentials) {
    fuzzing::Prepare();
    ::unsetenv("HIRYO_APP_KEY");  // the file, not the environment, is under test
    ::unsetenv("HIRYO_APP_SECRET");
    fuzzing::PutFile("credentials", data, size);
    TokenStore() = CTokenStore();
    const CTokenStore& store = TokenStore();
    RunRecord record;
    record.SetInt(RunRecord::kFloorAt, 12);
    record.SetResult("無事、踏破。");
    record.SetComment(store.appKey);  // outside bytes through the text fields and the link
    record.SetMagic(0, store.appSecret);
    {
        CRecordTweet share(record);
        while (share.Step() != 1) MainTaskList().RunFrame();
    }
    (void)TweetLink(record);
    TokenStore().Save();
    auto& k = static_cast<NullKit&>(kit());
    k.openedUrls.clear();
    ResetGameState();
    return 0;
}
