// The archive's entries are keyed with PBKDF2 (1,000 rounds of HMAC-SHA1,
// each allocating under the sanitizers): nine tenths of an archive input's
// time. The fuzzing programs answer it from a cache by its arguments, which
// the mutated inputs share with the ones they came from; the result is
// the library's own, so nothing read differs.
#include <dlfcn.h>

#include <cstring>
#include <map>
#include <string>

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char* pass, int passlen, const unsigned char* salt, int saltlen, int iter,
                                      int keylen, unsigned char* out) {
    using Real = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    static std::map<std::string, std::string> known;
    if (!real) return 0;
    if (!pass || passlen < -1 || saltlen < 0 || keylen <= 0)
        return real(pass, passlen, salt, saltlen, iter, keylen, out);
    const size_t passBytes = passlen == -1 ? std::strlen(pass) : static_cast<size_t>(passlen);
    std::string args(reinterpret_cast<const char*>(&iter), sizeof iter);
    args.append(reinterpret_cast<const char*>(&keylen), sizeof keylen);
    args.append(reinterpret_cast<const char*>(&saltlen), sizeof saltlen);
    if (salt) args.append(reinterpret_cast<const char*>(salt), static_cast<size_t>(saltlen));
    args.append(pass, passBytes);
    auto it = known.find(args);
    if (it != known.end()) {
        std::memcpy(out, it->second.data(), it->second.size());
        return 1;
    }
    const int ok = real(pass, passlen, salt, saltlen, iter, keylen, out);
    if (ok == 1) {
        if (known.size() >= 4096) known.clear();
        known.emplace(std::move(args), std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(keylen)));
    }
    return ok;
}
