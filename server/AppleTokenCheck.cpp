/*
 * Checks a login's identity token against a cached set of RSA public keys. Check splits the token,
 * asks Key for the one its header names, verifies the signature and only then reads the claims.
 * Key looks in the cache and calls LoadKeys on a miss, which reads the set through KeySetText and
 * builds its entries with RsaKey::FromJwk. The mutex covers the cache and its load time, while
 * signatures are verified outside it.
 */
#include "AppleTokenCheck.h"

#include <httplib.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Jwt.h"

namespace server {

namespace {

using Json = nlohmann::json;

// With a load at second 1000, an unknown kid at 1059 is simply not found, and at 1060 it causes
// another load.
constexpr long kRefetchSeconds = 60;
constexpr size_t kMaxKeySetBytes = 256 * 1024;

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};

// A configured file wins over the address. Unreadable, oversized and non-200 results all come back
// as nullopt.
std::optional<std::string> KeySetText(const AppleSettings& s) {
    if (!s.keysFile.empty()) {
        std::ifstream in(s.keysFile, std::ios::binary);
        if (!in) return std::nullopt;
        // One byte more than the limit is asked for, so a file of exactly the limit can be told
        // from a longer one.
        std::string text(kMaxKeySetBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxKeySetBytes) return std::nullopt;
        return text;
    }
    // The search starts after the "//", so the slash found is the one that begins the path. An
    // address without a path gives npos: the whole text is then the host part and "/" is
    // requested.
    const size_t path = s.keysUrl.find('/', s.keysUrl.find("//") + 2);
    httplib::Client client(s.keysUrl.substr(0, path));
    client.set_connection_timeout(s.timeoutSeconds);
    client.set_read_timeout(s.timeoutSeconds);
    auto res = client.Get(path == std::string::npos ? "/" : s.keysUrl.substr(path));
    if (!res || res->status != 200 || res->body.size() > kMaxKeySetBytes) return std::nullopt;
    return res->body;
}

}  // namespace

// Unchanged once FromJwk has built it and shared as const, so logins can verify with one key while
// the cache is being replaced.
class RsaKey {
  public:
    // The key of a JSON Web Key of type RSA, none when it is not one.
    static std::shared_ptr<const RsaKey> FromJwk(const Json& jwk) {
        if (!jwk.is_object() || jwk.value("kty", "") != "RSA") return nullptr;
        auto n = Base64UrlDecode(jwk.value("n", ""));
        auto e = Base64UrlDecode(jwk.value("e", ""));
        // Both the modulus and the exponent must decode to at least one byte.
        if (!n || !e || n->empty() || e->empty()) return nullptr;
        BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(n->data()),
                               static_cast<int>(n->size()), nullptr);
        BIGNUM* be = BN_bin2bn(reinterpret_cast<const unsigned char*>(e->data()),
                               static_cast<int>(e->size()), nullptr);
        OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
        OSSL_PARAM* params = nullptr;
        EVP_PKEY* pkey = nullptr;
        // Each step runs only if the one before it succeeded. Any failure leaves pkey null, and
        // the frees below run on every path because OpenSSL's free functions accept null.
        if (bn && be && build && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, bn) &&
            OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, be) &&
            (params = OSSL_PARAM_BLD_to_param(build))) {
            EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
            if (ctx && EVP_PKEY_fromdata_init(ctx) == 1)
                EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params);
            EVP_PKEY_CTX_free(ctx);
        }
        OSSL_PARAM_free(params);
        OSSL_PARAM_BLD_free(build);
        BN_free(bn);
        BN_free(be);
        if (!pkey) return nullptr;
        auto key = std::make_shared<RsaKey>();
        // From here the key object owns pkey and frees it through PkeyFree.
        key->pkey_.reset(pkey);
        return key;
    }

    // True when signature is this key's RS256 signature of input.
    bool Verifies(const std::string& input, const std::string& signature) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // Only 1 means a match: OpenSSL reports a mismatch as 0 and may report other errors as
        // negative numbers, which would count as true without the comparison.
        const bool ok =
            ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, pkey_.get()) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()),
                             signature.size(), reinterpret_cast<const unsigned char*>(input.data()),
                             input.size()) == 1;
        EVP_MD_CTX_free(ctx);
        return ok;
    }

  private:
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey_;
};

AppleTokenCheck::AppleTokenCheck(AppleSettings settings) : settings_(std::move(settings)) {}
AppleTokenCheck::~AppleTokenCheck() = default;

// Runs with mutex_ held by Key. When the set can't be read the earlier keys stay in use.
void AppleTokenCheck::LoadKeys(long now) {
    // Noted before the read, so a failed load also counts towards the wait and an outage doesn't
    // cause a fetch for every login.
    loadedAt_ = now;
    auto text = KeySetText(settings_);
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below just as a missing text does.
    const Json set = text ? Json::parse(*text, nullptr, false) : Json();
    if (!set.is_object() || !set.contains("keys") || !set["keys"].is_array()) {
        std::cerr << "hilldash-server: Apple's keys could not be read from "
                  << (settings_.keysFile.empty() ? settings_.keysUrl : settings_.keysFile) << "\n";
        return;
    }
    std::map<std::string, std::shared_ptr<const RsaKey>> keys;
    for (const Json& jwk : set["keys"]) {
        auto key = RsaKey::FromJwk(jwk);
        // Entries of another type or without a text kid are skipped; of two with the same kid the
        // later one stays.
        if (key && jwk.value("kid", Json()).is_string()) keys[jwk["kid"]] = key;
    }
    // Replaces the whole set, so a key no longer published stops being accepted after this load.
    keys_ = std::move(keys);
}

// The lock is held during a load too, so other logins wait for it and then find the new keys
// instead of fetching again. The shared pointer keeps the key alive if a later load drops it from
// the map.
std::shared_ptr<const RsaKey> AppleTokenCheck::Key(const std::string& kid, long now) {
    std::lock_guard lock(mutex_);
    auto it = keys_.find(kid);
    if (it != keys_.end()) return it->second;
    // Apple rotates its keys: a new kid sends us to look again (not more than once a minute).
    if (loadedAt_ < 0 || now - loadedAt_ >= kRefetchSeconds) LoadKeys(now);
    it = keys_.find(kid);
    return it == keys_.end() ? nullptr : it->second;
}

ProofCheck AppleTokenCheck::Check(const std::string& socialId, const std::string& proof, long now) {
    auto parts = SplitJwt(proof);
    if (!parts) return {false, "the identity token is not a JWT"};
    // The algorithm is fixed here, not taken from the token, because Verifies only does RS256.
    if (TextClaim(parts->header, "alg") != "RS256")
        return {false, "the identity token is not signed by Apple"};
    auto key = Key(TextClaim(parts->header, "kid").value_or(""), now);
    if (!key || !key->Verifies(parts->signingInput, parts->signature))
        return {false, "the identity token's signature is not Apple's"};
    const Json& claims = parts->payload;
    if (TextClaim(claims, "iss") != kIssuer) return {false, "the identity token is not Apple's"};
    // The audience may be one text or a list of them; a list needs to contain the app's id, and
    // any other type is refused.
    const Json aud = claims.value("aud", Json());
    const bool forUs =
        aud.is_string() ? aud == settings_.appId
                        : aud.is_array() &&
                              std::find(aud.begin(), aud.end(), Json(settings_.appId)) != aud.end();
    if (!forUs) return {false, "the identity token was issued to another app"};
    if (TextClaim(claims, "sub") != socialId)
        return {false, "the identity token belongs to another Apple ID"};
    auto expires = IntegerClaim(claims, "exp");
    // A token expiring at 1000 is already refused when now is 1000.
    if (!expires || *expires <= now) return {false, "the identity token has expired"};
    return {true, ""};
}

}  // namespace server
