/*
 * Takes each application credential from the environment or a text file, and keeps the two access
 * tokens in one fixed-size block, one field after the other. The reading constructor passes one
 * text buffer through both credential lookups and then loads the tokens; Load and Save must agree
 * on the field order.
 */
#include "persistence/TokenStore.h"

#include <cstdlib>

#include "persistence/Bytes.h"
#include "platform/SaveFiles.h"

namespace {

// The environment's value, else the key's line of the credentials file
// (read at most once: text is empty until then, "\n" when it has none).
std::string FromConfig(const char* env, const std::string& key, std::string& text) {
    // A variable set to an empty text counts as unset.
    if (const char* v = std::getenv(env); v && *v) return v;
    // The lone newline marks a missing or empty file as already read, so the second lookup doesn't
    // try it again.
    if (text.empty() && (!savefiles::Read("credentials", text, 4096) || text.empty())) text.assign(1, '\n');
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file saved with CR LF line ends
        // The first matching line wins, spaces kept: "app_key=abc" matches on 8 characters and
        // gives "abc".
        if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return {};
}

}  // namespace

CTokenStore::CTokenStore() {
    std::string credentials;
    appKey = FromConfig("HIRYO_APP_KEY", "app_key", credentials);
    appSecret = FromConfig("HIRYO_APP_SECRET", "app_secret", credentials);
    Load();
}

void CTokenStore::Load() {
    std::string data;
    // Without a file the tokens keep the values they had, "NULL" in a new store.
    if (!savefiles::Read("save/token.dat", data, kFileBytes)) return;
    // A short file is padded with zeros, so both fields lie inside the buffer.
    data.resize(kFileBytes, '\0');
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    accessToken = bytes::GetText(p, kField);
    accessTokenSecret = bytes::GetText(p + kField, kField);
}

bool CTokenStore::Save() const {
    std::string data(kFileBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(data.data());
    bytes::PutText(p, kField, accessToken);
    bytes::PutText(p + kField, kField, accessTokenSecret);
    return savefiles::WriteAtomic("save/token.dat", data, 0600);
}

CTokenStore& TokenStore() {
    // Never deleted, so the reference stays valid through program exit.
    static auto* store = new CTokenStore(CTokenStore::Unread{});
    return *store;
}
