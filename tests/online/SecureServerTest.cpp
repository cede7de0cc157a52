// The game server over HTTPS: the reference server serves a certificate, and the client
// talks to it only when the certificate verifies.
#include <gtest/gtest.h>

#include "online/OnlineTestSupport.h"
#include "platform/log.h"
#include "support/TestCertificate.h"

namespace {

using namespace onlinetest;
using testing_support::ServerProcess;
using testing_support::TempDir;

TEST(SecureServer, TheClientTalksHttpsOnlyToAServerItCanVerify) {
    TempDir tmp;
    const std::string cert = tmp / "cert.pem", key = tmp / "key.pem";
    ASSERT_TRUE(testing_support::WriteSelfSignedCertificate(cert, key));
    ServerProcess server(tmp / "server.db", {"--tls-cert", cert, "--tls-key", key});
    ASSERT_TRUE(server.url().starts_with("https://127.0.0.1:")) << server.output();
    {
        Device trusting(tmp / "trusting", server.url());
        auto settings = trusting.services.http().settings();
        settings.caFile = cert;
        trusting.services.http().SetSettings(settings);
        ASSERT_EQ(trusting.Push(kAnn, Record(6, 60)), true);
        EXPECT_EQ(trusting.Pull(kAnn), Record(6, 60));
    }
    Device device(tmp / "device", server.url());  // the system's authorities only
    platform::LogCapture log;
    EXPECT_EQ(device.Pull(kAnn), std::nullopt);
    EXPECT_TRUE(log.Contains("Error : ")) << "the login failed at the network level";
    EXPECT_TRUE(log.Contains("certificate")) << log.lines().front();
    EXPECT_EQ(device.client->ServerToken(), "invalid");
}

}  // namespace
