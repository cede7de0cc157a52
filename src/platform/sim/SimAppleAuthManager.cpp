#include "platform/sim/SimAppleAuthManager.h"

#include <algorithm>
#include <ctime>
#include <iterator>

namespace platform::sim {

namespace {
using StateAnswer = AppleSimConfig::CredentialAnswer;

// Has no case for the error answer, which would come out as Authorized; GetCredentialState
// therefore handles error before calling this.
AppleCredentialState StateOf(StateAnswer answer) {
    switch (answer) {
        case StateAnswer::revoked:
            return AppleCredentialState::Revoked;
        case StateAnswer::notFound:
            return AppleCredentialState::NotFound;
        case StateAnswer::transferred:
            return AppleCredentialState::Transferred;
        default:
            return AppleCredentialState::Authorized;
    }
}
}  // namespace

SimAppleAuthManager::SimAppleAuthManager(const AppleSimConfig& config, const SimTimeline& timeline,
                                         std::shared_ptr<const SimProofSigner> signer)
    : config_(config), timeline_(timeline), signer_(std::move(signer)) {}

AppleError SimAppleAuthManager::Error(int code, const std::string& description) {
    return AppleError{code, description};
}

// The ready time is fixed here, so a later change of answerSeconds affects new requests only. With
// the clock at 10.0 and 0.2 seconds configured, the answer is ready at 10.2.
void SimAppleAuthManager::Queue(std::function<void()> deliver) {
    answers_.push_back({timeline_.Now() + config_.answerSeconds, std::move(deliver)});
}

void SimAppleAuthManager::GetCredentialState(const std::string& userId,
                                             std::function<void(AppleCredentialState)> onState,
                                             std::function<void(const AppleError&)> onError) {
    // Unless configured, the state follows the device's Apple ID: the id it signs in with is
    // authorised, any other id is unknown to it.
    const StateAnswer answer = config_.credentialState.value_or(
        config_.user.id && userId == *config_.user.id ? StateAnswer::authorized
                                                      : StateAnswer::notFound);
    if (answer == StateAnswer::error) {
        Queue([onError] {
            onError(Error(1000, "The credential state could not be read (simulated)"));
        });
        return;
    }
    Queue([onState, state = StateOf(answer)] { onState(state); });
}

AppleCredential SimAppleAuthManager::Credential(bool withDetails,
                                                const AppleLoginOptions& options) const {
    const SimAppleUser& user = config_.user;
    AppleCredential credential;
    credential.kind = AppleCredential::Kind::AppleId;
    credential.user = user.id.value_or("");
    // Every Apple ID credential carries a fresh identity token, on the wall clock a server
    // checks it against.
    if (signer_)
        credential.identityToken =
            signer_->AppleIdentityToken(credential.user, config_.appId,
                                        static_cast<long long>(std::time(nullptr)) +
                                            static_cast<long long>(config_.identityTokenSeconds),
                                        user.email);
    if (!withDetails) return credential;
    if (options.includeEmail) credential.email = user.email;
    if (options.includeFullName && (user.givenName || user.familyName))
        credential.fullName = AppleFullName{user.givenName, user.familyName};
    return credential;
}

void SimAppleAuthManager::LoginWithAppleId(const AppleLoginOptions& options,
                                           std::function<void(const AppleCredential&)> onSuccess,
                                           std::function<void(const AppleError&)> onError) {
    if (config_.login == AppleSimConfig::Login::error || !config_.user.id) {
        Queue([onError] { onError(Error(1001, "The sign-in was cancelled (simulated)")); });
        return;
    }
    Queue([onSuccess, credential = Credential(true, options)] { onSuccess(credential); });
}

void SimAppleAuthManager::QuickLogin(std::function<void(const AppleCredential&)> onSuccess,
                                     std::function<void(const AppleError&)> onError) {
    using Q = AppleSimConfig::QuickLogin;
    if (config_.quickLogin == Q::error || !config_.user.id) {
        Queue([onError] {
            onError(Error(1001, "The quick sign-in found no credential (simulated)"));
        });
        return;
    }
    // No details are asked for, so a quick login carries no email or name. The "other" setting
    // changes just the kind; the user field still holds the Apple ID.
    AppleCredential credential = Credential(false, {});
    if (config_.quickLogin == Q::other) credential.kind = AppleCredential::Kind::Password;
    Queue([onSuccess, credential] { onSuccess(credential); });
}

void SimAppleAuthManager::Update() {
    const double now = timeline_.Now();
    // Answers are handed over in request order; an answer asked for while this runs waits.
    std::vector<Answer> ready;
    // Waiting answers move to the front and due ones to the back, each group keeping its order.
    // The 1e-9 allows for rounding in the sum of clock and delay.
    auto firstReady = std::stable_partition(
        answers_.begin(), answers_.end(), [now](const Answer& a) { return a.ready > now + 1e-9; });
    ready.assign(std::make_move_iterator(firstReady), std::make_move_iterator(answers_.end()));
    answers_.erase(firstReady, answers_.end());
    // Due answers have already left answers_, so a callback may queue new requests without
    // disturbing this loop.
    for (Answer& a : ready) a.deliver();
}

}  // namespace platform::sim
