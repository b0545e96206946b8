// credentials alone: the application key and secret are read from the file,
// put into a run record's texts and shared: the link must stay one
// percent-encoded address whatever the file held.
#include <cstdlib>

#include "fuzz/FastFuzz.h"
#include "persistence/Ranking.h"
#include "persistence/TokenStore.h"
#include "screens/RecordTweet.h"

namespace {
bool UrlSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string("-._~%:/?=&").find(c) != std::string::npos;
}
}  // namespace

HIRYO_FUZZ_TARGET(CredentialsRead) {
    ::unsetenv("HIRYO_APP_KEY");  // the file, not the environment, is under test
    ::unsetenv("HIRYO_APP_SECRET");
    fastfuzz::Begin();
    fuzzing::PutFile("credentials", data, size);
    const CTokenStore store;
    for (const std::string* s : {&store.appKey, &store.appSecret})
        if (s->find('\n') != std::string::npos) fastfuzz::Broken("CredentialsRead", "a value runs over its line");
    RunRecord record;
    record.SetInt(RunRecord::kFloorAt, 12);
    record.SetResult("無事、踏破。");
    record.SetComment(store.appKey);
    record.SetMagic(0, store.appSecret);
    (void)record.Comment();
    (void)record.Magic(0);
    const std::string link = TweetLink(record);
    for (char c : link)
        if (!UrlSafe(c))
            fastfuzz::Broken("CredentialsRead",
                             "the link holds the byte " + std::to_string(static_cast<unsigned char>(c)));
    fastfuzz::End();
    return 0;
}
