// The token store: two access-token texts kept in save/token.dat (owner-only
// file) and the sharing service's application credentials, which come from
// configuration: $HIRYO_APP_KEY and $HIRYO_APP_SECRET, else the lines
// "app_key=..." and "app_secret=..." of the file "credentials" in the user
// data folder. Nothing is built into the program.
#pragma once

#include <string>

class CTokenStore {
public:
    static constexpr size_t kFileBytes = 512;
    static constexpr size_t kField = 256;

    CTokenStore();  // reads the credentials and save/token.dat
    void Load();
    bool Save() const;

    std::string appKey;
    std::string appSecret;
    std::string accessToken = "NULL";
    std::string accessTokenSecret = "NULL";

private:
    struct Unread {};
    explicit CTokenStore(Unread) {}
    friend CTokenStore& TokenStore();
};

// The game's store: unread until the start-up puts a fresh one in its place
// (the files were read twice, and a damaged one said so twice).
CTokenStore& TokenStore();
