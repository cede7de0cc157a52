// The login limits in a real SQLite file and a real PostgreSQL database: a bucket's burst and
// its even refill on the clock it is handed, keys apart, a login's takes stopping at the first
// empty bucket, and two limit stores (as two server processes) on one database taking from
// the same buckets, also at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LoginLimits.h"
#include "ServerTestSupport.h"

namespace {

using server::LimitOutcome;
using servertest::Backend;

constexpr double kNow = 1704700000;

class LoginLimitsTest : public ::testing::TestWithParam<Backend> {
  protected:
    testing_support::TempDir tmp;
    std::string db = servertest::FreshStore(GetParam(), tmp);
    std::unique_ptr<server::LoginLimits> limits = server::OpenLoginLimits(db, 4);
};

INSTANTIATE_TEST_SUITE_P(Backends, LoginLimitsTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         servertest::BackendName);

TEST_P(LoginLimitsTest, ABucketLetsItsBurstThroughThenRefillsEvenly) {
    ASSERT_TRUE(limits->ok()) << limits->error();
    constexpr auto allowed = LimitOutcome::allowed;
    constexpr auto refused = LimitOutcome::refused;
    const struct {
        const char* key;
        double seconds;  // after kNow
        LimitOutcome outcome;
    } takes[] = {
        {"ann", 0, allowed},    {"ann", 0, allowed},    {"ann", 0, allowed},
        {"ann", 0.5, refused},  {"bo", 0.5, allowed},  // another key has a bucket of its own
        {"ann", 19.9, refused},                        // 3 a minute: one back every 20 s
        {"ann", 20.1, allowed}, {"ann", 20.2, refused}, {"ann", 39.9, refused},
        {"ann", 1000, allowed}, {"ann", 1000, allowed}, {"ann", 1000, allowed},
        {"ann", 1000, refused},  // a long pause fills the bucket, never more
        {"ann", 990, refused},   // a clock a little behind gives nothing back
    };
    for (const auto& take : takes)
        EXPECT_EQ(limits->Take(take.key, 3, kNow + take.seconds), take.outcome)
            << take.key << " at " << take.seconds << " s";
}

TEST_P(LoginLimitsTest, ALoginsTakesStopAtTheFirstEmptyBucket) {
    ASSERT_TRUE(limits->ok()) << limits->error();
    ASSERT_EQ(limits->Take("ann", 1, kNow), LimitOutcome::allowed);
    const auto account = limits->TakeEach({{"home", 2}, {"ann", 1}, {"spare", 1}}, kNow);
    EXPECT_EQ(account.outcome, LimitOutcome::refused);
    EXPECT_EQ(account.stoppedAt, 1u);
    EXPECT_EQ(limits->Take("spare", 1, kNow), LimitOutcome::allowed) << "a take after the stop";
    EXPECT_EQ(limits->Take("home", 2, kNow), LimitOutcome::allowed);
    const auto address = limits->TakeEach({{"home", 2}, {"bo", 1}}, kNow);
    EXPECT_EQ(address.outcome, LimitOutcome::refused) << "the take before the stop was kept";
    EXPECT_EQ(address.stoppedAt, 0u);
    EXPECT_EQ(limits->TakeEach({{"bo", 1}, {"cy", 1}}, kNow).outcome, LimitOutcome::allowed);
}

TEST_P(LoginLimitsTest, TwoProcessesTakeFromTheSameBuckets) {
    auto first = server::OpenLoginLimits(db, 4);
    auto second = server::OpenLoginLimits(db, 4);
    ASSERT_TRUE(first->ok() && second->ok()) << first->error() << second->error();
    EXPECT_EQ(first->Take("ann", 3, kNow), LimitOutcome::allowed);
    EXPECT_EQ(second->Take("ann", 3, kNow), LimitOutcome::allowed);
    EXPECT_EQ(first->Take("ann", 3, kNow), LimitOutcome::allowed);
    EXPECT_EQ(second->Take("ann", 3, kNow), LimitOutcome::refused);

    // Sixteen logins at once through both, each taking its own bucket and the shared one:
    // exactly the shared bucket's five go through, and no take fails.
    std::atomic<int> through{0}, failed{0};
    std::vector<std::thread> takers;
    for (int i = 0; i < 16; ++i)
        takers.emplace_back([&, i] {
            auto& limits = i % 2 ? *second : *first;
            const auto taken = limits.TakeEach({{"own" + std::to_string(i), 5}, {"bo", 5}}, kNow);
            if (taken.outcome == LimitOutcome::allowed) ++through;
            if (taken.outcome == LimitOutcome::unavailable) ++failed;
        });
    for (auto& t : takers) t.join();
    EXPECT_EQ(through, 5);
    EXPECT_EQ(failed, 0);
}

}  // namespace
