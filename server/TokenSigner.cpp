/*
 * Issues and verifies HS256 tokens with a key that is given directly or kept in a file. Issue and
 * Verify both start at CurrentKey, which under mutex_ reloads the file when it has changed and
 * returns a copy, so signing itself runs outside the lock. Replacing or deleting the file thus
 * takes effect on the next call, without a restart.
 */
#include "TokenSigner.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Jwt.h"

namespace server {

namespace {

constexpr size_t kKeyBytes = 32;

// O_EXCL makes creation fail when the file exists, so a key made by another process is never
// overwritten; LoadOrCreateKey looks for that EEXIST.
bool WriteKeyFile(const std::string& path, const std::vector<unsigned char>& key) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // The close comes first in the expression so that it happens even after a failed write.
    return (::close(fd) == 0) && ok;
}

// Leaves error untouched when the file cannot be opened and sets it when the size is wrong;
// LoadOrCreateKey tells the two cases apart by that.
std::optional<std::vector<unsigned char>> ReadKeyFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> key((std::istreambuf_iterator<char>(in)), {});
    // One key, or during a rotation the new key followed by the one before it.
    if (key.size() == kKeyBytes || key.size() == 2 * kKeyBytes) return key;
    error = "the token key file " + path + " is not a key (expected 32 or 64 bytes)";
    return std::nullopt;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

// With keyPath_ left empty, CurrentKey returns this key and never looks at a file.
TokenSigner::TokenSigner(std::vector<unsigned char> key, long lifetimeSeconds)
    : lifetimeSeconds_(lifetimeSeconds), key_(std::move(key)) {}

TokenSigner::TokenSigner(std::string keyPath, long lifetimeSeconds)
    : keyPath_(std::move(keyPath)), lifetimeSeconds_(lifetimeSeconds) {
    key_ = CurrentKey();
}

std::optional<std::vector<unsigned char>> TokenSigner::LoadOrCreateKey(const std::string& path,
                                                                       std::string& error) {
    error.clear();
    if (auto key = ReadKeyFile(path, error)) return key;
    // A file of the wrong size is reported, not replaced by a new key.
    if (!error.empty()) return std::nullopt;
    std::vector<unsigned char> key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        error = "no random bytes for a token key";
        return std::nullopt;
    }
    if (WriteKeyFile(path, key)) return key;
    // Another server process may have made it first.
    if (errno == EEXIST) {
        if (auto made = ReadKeyFile(path, error)) return made;
    }
    if (error.empty()) error = "cannot write the token key file " + path;
    return std::nullopt;
}

std::vector<unsigned char> TokenSigner::CurrentKey() {
    std::lock_guard lock(mutex_);
    if (keyPath_.empty()) return key_;
    struct stat st {};
    const bool present = ::stat(keyPath_.c_str(), &st) == 0;
    // The inode shows a file swapped in by renaming, the modification time one rewritten in place.
    if (present && !key_.empty() && st.st_ino == keyInode_ && SameTime(st.st_mtim, keyChanged_))
        return key_;
    // Missing (deleted: every token issued so far is revoked), replaced, or not read yet.
    auto key = LoadOrCreateKey(keyPath_, error_);
    if (!key) {
        // Logged only while a key was still held, so repeated calls with a bad file do not repeat
        // the message.
        if (!key_.empty()) std::cerr << "hilldash-server: " << error_ << "\n";
        // Without a key Issue returns "" and Verify refuses every token; being empty, it is also
        // looked for again on the next call.
        key_.clear();
        return key_;
    }
    if (!key_.empty() && *key != key_)
        std::cerr << "hilldash-server: the token key in " << keyPath_
                  << " changed; tokens issued before are no longer accepted\n";
    key_ = std::move(*key);
    // Asked again because the file may have been created just now, after the first stat.
    if (::stat(keyPath_.c_str(), &st) == 0) {
        keyInode_ = st.st_ino;
        keyChanged_ = st.st_mtim;
    }
    return key_;
}

// Uses the first 32 bytes of key, which in a 64-byte rotation file are the new key.
std::string TokenSigner::Sign(const std::vector<unsigned char>& key,
                              const std::string& input) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(kKeyBytes),
         reinterpret_cast<const unsigned char*>(input.data()), input.size(), mac, &length);
    return std::string(reinterpret_cast<const char*>(mac), length);
}

std::string TokenSigner::Issue(const std::string& subject, long long generation, long now) {
    const auto key = CurrentKey();
    if (key.empty()) return "";
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    // With now 1000 and a lifetime of 3600, exp is 4600. The ordered type keeps the fields as
    // written here.
    const nlohmann::ordered_json payload = {
        {"sub", subject}, {"gen", generation}, {"iat", now}, {"exp", now + lifetimeSeconds_}};
    const std::string input =
        Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(payload.dump());
    return input + "." + Base64UrlEncode(Sign(key, input));
}

std::optional<TokenClaims> TokenSigner::Verify(const std::string& token, long now) {
    const auto key = CurrentKey();
    auto parts = SplitJwt(token);
    if (key.empty() || !parts) return std::nullopt;
    bool signedHere = false;
    // Tries each 32-byte key in turn, so during a rotation tokens signed with the previous key
    // still pass.
    for (size_t at = 0; at + kKeyBytes <= key.size() && !signedHere; at += kKeyBytes) {
        const std::string expected =
            Sign(std::vector<unsigned char>(key.begin() + static_cast<long>(at),
                                            key.begin() + static_cast<long>(at + kKeyBytes)),
                 parts->signingInput);
        // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both;
        // its time does not depend on where they differ.
        signedHere = parts->signature.size() == expected.size() &&
                     CRYPTO_memcmp(parts->signature.data(), expected.data(), expected.size()) == 0;
    }
    if (!signedHere) return std::nullopt;
    if (TextClaim(parts->header, "alg") != "HS256") return std::nullopt;
    auto subject = TextClaim(parts->payload, "sub");
    auto expires = IntegerClaim(parts->payload, "exp");
    // A token is already expired in the second that exp names.
    if (!subject || !expires || *expires <= now) return std::nullopt;
    // A token without "gen" counts as generation 0; comparing it with the account's is left to the
    // caller.
    return TokenClaims{*subject, IntegerClaim(parts->payload, "gen").value_or(0)};
}

}  // namespace server
