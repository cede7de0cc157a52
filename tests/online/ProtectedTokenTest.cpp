// The server token in the protected credential storage: sealed on disk, readable by the
// owner only, and read as "no token" (with one debug line) when the store is damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "online/OnlineTestSupport.h"
#include "platform/credentials.h"
#include "platform/log.h"
#include "support/RunGame.h"

namespace {

using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

// Has the three dotted parts of a JWT. The tests rely on its first letters, "eyJ", to find it in a
// file.
constexpr const char* kToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJGYWNlYm9vazoxMDAxIn0.c2ln";

// A file that cannot be read by stat gives 0, which differs from the expected 0600, so a missing
// file fails the check.
unsigned Mode(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? (s.st_mode & 0777) : 0;
}

TEST(ProtectedToken, IsSealedOwnerOnlyAndReadBackByTheNextRun) {
    TempDir dir;
    {
        platform::Credentials store(dir.path().string());
        ASSERT_TRUE(store.Set("server-token", kToken));
        EXPECT_EQ(Mode(store.keyPath()), 0600u);
        EXPECT_EQ(Mode(store.sealedPath()), 0600u);
        // Looks for the first three letters only, so even a token written in part would be found.
        EXPECT_EQ(ReadText(store.sealedPath()).find("eyJ"), std::string::npos);
    }
    // The first store is gone by now, so this one has to open the sealed file from disk.
    platform::Credentials nextRun(dir.path().string());
    EXPECT_EQ(nextRun.Get("server-token"), kToken);
    EXPECT_TRUE(nextRun.Delete("server-token"));
    // Asks yet another store, which shows that the deletion reached the disk and not just the
    // memory of nextRun.
    EXPECT_EQ(platform::Credentials(dir.path().string()).Get("server-token"), std::nullopt);
}

TEST(ProtectedToken, ADamagedStoreReadsAsNoTokenOnceLoggedAndIsReplacedByTheNextLogin) {
    using Damage = void (*)(const platform::Credentials&);
    // Each case harms a good store in one way. The key of 32 letters differs in content, unlike
    // "short", which differs in size. The altered file keeps its length and has one bit flipped,
    // so only a check of the content can notice it.
    const std::pair<const char*, Damage> cases[] = {
        {"key file gone", [](const auto& s) { std::filesystem::remove(s.keyPath()); }},
        {"key file of another size", [](const auto& s) { WriteText(s.keyPath(), "short"); }},
        {"another key", [](const auto& s) { WriteText(s.keyPath(), std::string(32, 'k')); }},
        {"sealed file altered",
         [](const auto& s) {
             std::string sealed = ReadText(s.sealedPath());
             sealed[sealed.size() - 3] ^= 0x40;
             WriteText(s.sealedPath(), sealed);
         }},
        {"sealed file cut short",
         [](const auto& s) { WriteText(s.sealedPath(), ReadText(s.sealedPath()).substr(0, 20)); }},
        {"sealed file of another kind", [](const auto& s) { WriteText(s.sealedPath(), "token"); }},
    };
    for (const auto& [name, damage] : cases) {
        TempDir dir;
        // The temporary store is destroyed at the end of this statement, so its files are complete
        // before they are damaged.
        platform::Credentials(dir.path().string()).Set("server-token", kToken);
        damage(platform::Credentials(dir.path().string()));

        platform::LogCapture log;
        platform::Services services(dir.path().string(), /*offline*/ false);
        engine::Engine engine;
        auto* client =
            engine.CreateObject("ServerParsingService")->AddComponent<OrvServerParsingService>();
        EXPECT_EQ(client->ServerToken(), "invalid") << name;
        // The second read gives the same answer but must not log again: the count below covers
        // both reads.
        EXPECT_EQ(client->ServerToken(), "invalid") << name;
        EXPECT_EQ(log.Count("Credentials: "), 1) << name;
        EXPECT_FALSE(log.Contains(kToken)) << name;

        client->ServerToken("fresh");  // the next login starts a readable store
        // Read through a separate store, so the new token must be on disk and readable despite the
        // earlier damage.
        EXPECT_EQ(platform::Credentials(dir.path().string()).Get("server-token"), "fresh") << name;
    }
}

}  // namespace
