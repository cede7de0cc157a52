/*
 * Checks login proofs in JWT form against one Ed25519 public key and one app id. LoadPublicKey
 * reads that key from a hex file, and the constructor keeps it for every later Check. Check splits
 * the token, tests its signature and only then compares the claims, returning at the first test
 * that fails with a reason for it.
 */
#include "SimulatedProofCheck.h"

#include <sodium.h>

#include <fstream>
#include <sstream>

#include "AppleTokenCheck.h"
#include "Jwt.h"

namespace server {

namespace {

// Joins the lines into one run of digits, so a key may be split over several lines. A "#" marks a
// comment only as the very first character; after a space it stays in the text and the decoding
// fails.
std::string HexOf(std::istream& in) {
    std::string hex;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') continue;
        for (char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) hex += c;
    }
    return hex;
}

}  // namespace

std::optional<std::vector<unsigned char>> SimulatedProofCheck::LoadPublicKey(
    const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the simulated platforms' public key " + path;
        return std::nullopt;
    }
    const std::string hex = HexOf(in);
    std::vector<unsigned char> key(crypto_sign_PUBLICKEYBYTES);
    size_t length = 0;
    // Decoding fails on a non-hex character or on more than 32 bytes; the length test catches a
    // short or empty key, such as 62 digits giving 31 bytes.
    if (sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) !=
            0 ||
        length != key.size()) {
        error = path + " does not hold an Ed25519 public key in hex";
        return std::nullopt;
    }
    return key;
}

SimulatedProofCheck::SimulatedProofCheck(Provider provider, std::string appId,
                                         std::vector<unsigned char> publicKey)
    : provider_(provider), appId_(std::move(appId)), publicKey_(std::move(publicKey)) {
    if (sodium_init() < 0) publicKey_.assign(crypto_sign_PUBLICKEYBYTES, 0);  // verifies nothing
}

ProofCheck SimulatedProofCheck::Check(const std::string& socialId, const std::string& proof,
                                      long now) {
    auto parts = SplitJwt(proof);
    if (!parts || TextClaim(parts->header, "alg") != "EdDSA")
        return {false, "not a proof of the simulated platforms"};
    // The size goes first because the verify call takes no signature length and reads
    // crypto_sign_BYTES regardless.
    if (parts->signature.size() != crypto_sign_BYTES ||
        crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(parts->signature.data()),
            reinterpret_cast<const unsigned char*>(parts->signingInput.data()),
            parts->signingInput.size(), publicKey_.data()) != 0)
        return {false, "the simulated proof's signature does not hold"};
    const auto& claims = parts->payload;
    const bool apple = provider_ == Provider::apple;
    if (apple && TextClaim(claims, "iss") != AppleTokenCheck::kIssuer)
        return {false, "the simulated proof is not an identity token"};
    if (TextClaim(claims, apple ? "aud" : "app_id") != appId_)
        return {false, "the simulated proof was issued to another app"};
    if (TextClaim(claims, apple ? "sub" : "user_id") != socialId)
        return {false, "the simulated proof belongs to another id"};
    // A missing expiry counts as expired, and the bound is exclusive: expiry 1000 passes at now
    // 999 but not at 1000.
    auto expires = IntegerClaim(claims, apple ? "exp" : "expires_at");
    if (!expires || *expires <= now) return {false, "the simulated proof has expired"};
    return {true, ""};
}

}  // namespace server
