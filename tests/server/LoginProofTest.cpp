// A login opens an account only with the provider's proof of it: through the real server on
// loopback, the simulated providers' proofs (trusted or not), and the real providers' checks
// against local stand-ins of Facebook's debug-token call and Apple's published keys.
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <thread>

#include "Jwt.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;

// An audience that neither provider's setup here expects. It goes into simulated proofs and into
// the aud claim of Apple tokens, so a proof that is good in all other respects must fail on the
// app alone.
const std::string kOtherApp = "com.example.other";

// proof with one character of its signature changed (a forgery).
std::string Forged(std::string proof) {
    // Changes the fifth character from the end and not the last one, because the last base64url
    // character of a signature can hold padding bits, and changing those may decode to the same
    // bytes. An 'A' becomes 'B' and anything else becomes 'A', so the result differs from the
    // input in every case. The proof must be at least five characters long.
    proof[proof.size() - 5] = proof[proof.size() - 5] == 'A' ? 'B' : 'A';
    return proof;
}

// Each bad proof is sent for account 1001 and must be refused without a token. The login with a
// good proof at the end of each round uses the same id and method, which shows that the refusals
// came from the proof and not from the account or the form.
TEST_P(ServerTest, ALoginWithoutAValidProofGetsNoToken) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    struct Case {
        const char* name;
        std::string proof;
    };
    for (const std::string method : {"Facebook", "Apple"}) {
        const std::vector<Case> cases = {
            {"no proof", ""},
            {"a forged proof", Forged(SimulatedProof(method, "1001"))},
            {"a proof of another id", SimulatedProof(method, "1002")},
            {"an expired proof", SimulatedProof(method, "1001", -5)},
            {"a proof for another app", SimulatedProof(method, "1001", 600, kOtherApp)},
            {"the other provider's proof",
             SimulatedProof(method == "Apple" ? "Facebook" : "Apple", "1001")},
            {"not a token", "hello"},
        };
        for (const Case& c : cases) {
            auto res =
                Client().Post("/api/players/login", LoginFormWith("1001", method, c.proof), kForm);
            ExpectRefusal(res, 401, method + ": " + c.name);
            // value() falls back to a null Json when the member is missing, so equality with null
            // means no token was handed out. It throws if the body is not a JSON object, so a
            // refusal has to carry one.
            EXPECT_EQ(Json::parse(res->body).value("jwt", Json()), Json()) << c.name;
        }
        auto ok = Client().Post("/api/players/login", LoginForm("1001", method), kForm);
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->status, 200) << method << ": " << ok->body;
    }
}

TEST(LoginProof, SimulatedProofsCountOnlyWhereTheOperatorTrustsThem) {
    TempDir tmp;
    // The same login forms that other tests here see accepted are sent to a server started with
    // trust switched off, and both methods must be refused.
    ServerProcess server(tmp / "server.db", {}, /*trustSimulated*/ false);
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client client(server.url());
    for (const std::string method : {"Facebook", "Apple"})
        ExpectRefusal(client.Post("/api/players/login", LoginForm("1001", method), kForm), 401,
                      method + " without --trust-simulated-providers");
}

// ---------------------------------------------------------------- the real providers' checks

// A stand-in of one provider endpoint on a loopback port, served from a thread.
class StandIn {
  public:
    // The routes are registered and the port is bound before the thread starts, so url() is right
    // as soon as the constructor returns. The wait until the server runs matters for the
    // destructor too: stop() acts on a running server, and the join after it needs the listening
    // call to return.
    explicit StandIn(std::function<void(httplib::Server&)> routes) {
        routes(http_);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stopping makes listen_after_bind return, and only then can the join finish. Handlers run on
    // the server's own threads until that point, so whatever the routes capture by reference must
    // be declared before the StandIn and so be destroyed after it.
    ~StandIn() {
        http_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

// An RSA key as Apple signs with, and its JSON Web Key Set.
class AppleKey {
  public:
    // A new random key pair for each object, so two AppleKey objects never verify each other's
    // signatures.
    AppleKey() { key_ = EVP_RSA_gen(2048); }
    ~AppleKey() { EVP_PKEY_free(key_); }
    // The raw key pointer is owned here without reference counting, so a copy would free the same
    // key twice.
    AppleKey(const AppleKey&) = delete;
    AppleKey& operator=(const AppleKey&) = delete;

    // Publishes only the public half, the modulus n and the exponent e. The caller picks the key
    // id, which is not tied to the key itself.
    std::string KeySet(const std::string& kid) const {
        BIGNUM* n = nullptr;
        BIGNUM* e = nullptr;
        // OpenSSL allocates the number when the pointer passed in is null, and the caller then
        // owns it, hence the two BN_free calls below.
        EVP_PKEY_get_bn_param(key_, "n", &n);
        EVP_PKEY_get_bn_param(key_, "e", &e);
        const Json set = {{"keys",
                           {{{"kty", "RSA"},
                             {"kid", kid},
                             {"use", "sig"},
                             {"alg", "RS256"},
                             {"n", server::Base64UrlEncode(Bytes(n))},
                             {"e", server::Base64UrlEncode(Bytes(e))}}}}};
        BN_free(n);
        BN_free(e);
        return set.dump();
    }
    // Builds header, claims and signature, each base64url-encoded and joined by dots. alg and kid
    // are only written into the header: the signature is RSA with SHA-256 whatever they say. A
    // token with alg "none" therefore still carries a real signature, and must be refused for what
    // its header claims.
    std::string Token(const Json& claims, const std::string& kid, const char* alg = "RS256") const {
        const Json header = {{"alg", alg}, {"kid", kid}};
        const std::string input =
            server::Base64UrlEncode(header.dump()) + "." + server::Base64UrlEncode(claims.dump());
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t length = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_);
        // With no output buffer the call only reports the largest signature size. The second call
        // writes the signature and sets length to the bytes used, to which the string is then cut.
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()),
                       input.size());
        std::string signature(length, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(input.data()), input.size());
        EVP_MD_CTX_free(ctx);
        signature.resize(length);
        return input + "." + server::Base64UrlEncode(signature);
    }

  private:
    static std::string Bytes(const BIGNUM* bn) {
        // Big-endian bytes without leading zeros, as a JSON Web Key wants them. The usual exponent
        // 65537 gives the three bytes 1, 0, 1, which encode to "AQAB".
        std::string out(static_cast<size_t>(BN_num_bytes(bn)), '\0');
        BN_bn2bin(bn, reinterpret_cast<unsigned char*>(out.data()));
        return out;
    }
    EVP_PKEY* key_ = nullptr;
};

TEST(LoginProof, AppleIdentityTokensAreCheckedAgainstApplesKeys) {
    TempDir tmp;
    AppleKey apple, stranger;
    int keyFetches = 0;
    StandIn keys([&](httplib::Server& http) {
        http.Get("/auth/keys", [&](const httplib::Request&, httplib::Response& res) {
            ++keyFetches;
            res.set_content(apple.KeySet("key-1"), "application/json");
        });
    });
    // The server is pointed at the local key endpoint and told which app id to expect as audience.
    // Simulated proofs are not trusted, so only the Apple check can let a login through.
    ServerProcess server(
        tmp / "server.db",
        {"--apple-keys-url", keys.url() + "/auth/keys", "--apple-app-id", "com.tarvel.hilldash"},
        /*trustSimulated*/ false);
    ASSERT_FALSE(server.url().empty()) << server.output();
    const long now = static_cast<long>(std::time(nullptr));
    // The defaults describe a good token, so a case overrides just the claim it is about. A
    // negative expiresIn puts exp in the past.
    const auto claims = [now](const std::string& sub, long expiresIn,
                              const std::string& aud = "com.tarvel.hilldash",
                              const std::string& iss = "https://appleid.apple.com") {
        return Json{
            {"iss", iss}, {"aud", aud}, {"sub", sub}, {"iat", now}, {"exp", now + expiresIn}};
    };
    struct Case {
        const char* name;
        std::string token;
        int status;
    };
    // Every case logs in as 001.ann, so the token for 001.ben is valid but belongs to someone
    // else. The stranger signs once under the published id key-1, where the signature fails to
    // match, and once under key-9, which the key set does not contain.
    const Case cases[] = {
        {"Apple's token", apple.Token(claims("001.ann", 600), "key-1"), 200},
        {"another Apple ID", apple.Token(claims("001.ben", 600), "key-1"), 401},
        {"expired", apple.Token(claims("001.ann", -1), "key-1"), 401},
        {"another app", apple.Token(claims("001.ann", 600, kOtherApp), "key-1"), 401},
        {"another issuer",
         apple.Token(claims("001.ann", 600, "com.tarvel.hilldash", "https://x"), "key-1"), 401},
        {"signed by a stranger", stranger.Token(claims("001.ann", 600), "key-1"), 401},
        {"an unknown key", stranger.Token(claims("001.ann", 600), "key-9"), 401},
        {"forged", Forged(apple.Token(claims("001.ann", 600), "key-1")), 401},
        {"no signature algorithm", apple.Token(claims("001.ann", 600), "key-1", "none"), 401},
        {"a simulated proof", SimulatedProof("Apple", "001.ann"), 401},
    };
    httplib::Client client(server.url());
    for (const Case& c : cases) {
        auto res =
            client.Post("/api/players/login", LoginFormWith("001.ann", "Apple", c.token), kForm);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
    }
    // Ten logins may cost two fetches: one for key-1 and one more when key-9 is not found among
    // the keys already held.
    EXPECT_LE(keyFetches, 2) << "the keys are fetched again for a new key id only, not per login";
}

TEST(LoginProof, FacebookAccessTokensAreCheckedWithTheGraphApi) {
    TempDir tmp;
    const long now = static_cast<long>(std::time(nullptr));
    // What the stand-in's debug_token says of each access token.
    const std::map<std::string, Json> answers = {
        {"good",
         {{"app_id", "4242"}, {"user_id", "1001"}, {"is_valid", true}, {"expires_at", now + 600}}},
        {"invalid",
         {{"app_id", "4242"}, {"user_id", "1001"}, {"is_valid", false}, {"expires_at", now + 600}}},
        {"other-app",
         {{"app_id", "9999"}, {"user_id", "1001"}, {"is_valid", true}, {"expires_at", now + 600}}},
        {"other-user",
         {{"app_id", "4242"}, {"user_id", "1002"}, {"is_valid", true}, {"expires_at", now + 600}}},
        {"expired",
         {{"app_id", "4242"}, {"user_id", "1001"}, {"is_valid", true}, {"expires_at", now - 1}}},
    };
    // Keeps the access_token of the latest request only; it is compared after all the logins are
    // done.
    std::string askedWith;
    StandIn graph([&](httplib::Server& http) {
        http.Get("/debug_token", [&](const httplib::Request& req, httplib::Response& res) {
            askedWith = req.get_param_value("access_token");
            auto it = answers.find(req.get_param_value("input_token"));
            // A token missing from the table gets an error answer with status 400 instead of a
            // verdict. The "unknown" case takes this path, and the login must still end in 401.
            if (it == answers.end()) {
                res.status = 400;
                res.set_content(R"({"error":{"message":"Invalid OAuth access token."}})",
                                "application/json");
                return;
            }
            res.set_content(Json{{"data", it->second}}.dump(), "application/json");
        });
    });
    const std::string secretFile = tmp / "facebook-secret";
    // The file ends in a newline, as one written by an editor would, while the final check expects
    // the secret without it, so the server has to strip it.
    std::ofstream(secretFile) << "s3cret\n";
    ServerProcess server(tmp / "server.db",
                         {"--facebook-graph-url", graph.url(), "--facebook-app-id", "4242",
                          "--facebook-app-secret-file", secretFile},
                         /*trustSimulated*/ false);
    ASSERT_FALSE(server.url().empty()) << server.output();
    // All logins are for user 1001 at app 4242. Each refused case but the last differs from "good"
    // in one field of the answer: is_valid, app_id, user_id or expires_at.
    const std::pair<std::string, int> cases[] = {
        {"good", 200},       {"invalid", 401}, {"other-app", 401},
        {"other-user", 401}, {"expired", 401}, {"unknown", 401},
    };
    httplib::Client client(server.url());
    for (const auto& [token, status] : cases) {
        auto res =
            client.Post("/api/players/login", LoginFormWith("1001", "Facebook", token), kForm);
        ASSERT_TRUE(res) << token;
        EXPECT_EQ(res->status, status) << token << ": " << res->body;
    }
    // The app's own token is its id and its secret joined by a bar, which is how the Graph API
    // accepts an app as the caller.
    EXPECT_EQ(askedWith, "4242|s3cret") << "the app's own token asks";
}

}  // namespace
