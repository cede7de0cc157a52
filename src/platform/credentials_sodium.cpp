// Protected credential storage on libsodium (see credentials.h).
//
// Sealed file: the 8 bytes "HDCRED1\n", a 24-byte nonce, then the secretbox of the entries,
// each a 4-byte little-endian length and the key's bytes, then the same for the value.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/credentials.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace platform {

namespace {

// The array has no terminating zero, so sizeof kMagic is exactly 8 and doubles as the offset of
// the nonce.
constexpr char kMagic[8] = {'H', 'D', 'C', 'R', 'E', 'D', '1', '\n'};

using Bytes = std::vector<unsigned char>;

// The sealed store holds a few tokens; its key file is one key long.
constexpr size_t kMaxSealedBytes = 1 << 20;

// The bytes of path, or none when it is absent; a file that cannot be read (a FIFO, a folder,
// far too long) is logged once and reads as absent too.
std::optional<Bytes> ReadAll(const std::string& path, size_t maxBytes) {
    FileText file = ReadTextFile(path, maxBytes);
    if (!file.text) {
        if (!file.missing) Log::Debug("Credentials: cannot read " + path + ": " + file.error);
        return std::nullopt;
    }
    Bytes bytes(file.text->begin(), file.text->end());
    sodium_memzero(file.text->data(), file.text->size());
    return bytes;
}

// Writes bytes to path through a temporary file that only the owner can read, so a crash
// leaves either the old file or the new one.
bool WriteOwnerOnly(const std::string& path, const Bytes& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    if (ok) Storage::Persist();
    return ok;
}

void PutText(Bytes& out, const std::string& text) {
    const auto n = static_cast<uint32_t>(text.size());
    // The lowest byte goes first whatever the machine's byte order: a length of 300 (0x12C) is
    // written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
    out.insert(out.end(), text.begin(), text.end());
}

bool TakeText(const Bytes& in, size_t& at, std::string& text) {
    // The position never passes the end of in, so this subtraction cannot wrap. Comparing the
    // bytes left with n, rather than at + n with the size, also keeps a huge length from
    // overflowing the sum.
    if (in.size() - at < 4) return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    if (in.size() - at < n) return false;
    text.assign(in.begin() + static_cast<std::ptrdiff_t>(at),
                in.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return true;
}

}  // namespace

Credentials::Credentials(std::string dir) : dir_(std::move(dir)) {
    // The call returns 1 when the library is already running, so a second store in the same
    // process is no error.
    if (sodium_init() < 0) Report("cannot start its cryptography library");
}

Credentials::~Credentials() {
    sodium_memzero(key_.data(), key_.size());
    for (auto& [key, value] : values_) sodium_memzero(value.data(), value.size());
}

std::optional<std::string> Credentials::Get(const std::string& key) {
    Load();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Credentials::Set(const std::string& key, const std::string& value) {
    Load();
    // Load has to come first because Save writes the whole map: without it, the entries already on
    // disk would be replaced by this one alone.
    values_[key] = value;
    return Save();
}

bool Credentials::Delete(const std::string& key) {
    Load();
    // An absent key counts as success and touches no file, so deleting from an empty store creates
    // neither file.
    if (values_.erase(key) == 0) return true;
    return Save();
}

void Credentials::Load() {
    if (loaded_) return;
    loaded_ = true;
    haveKey_ = ReadKey();
    auto sealed = ReadAll(sealedPath(), kMaxSealedBytes);
    if (!sealed) return;  // a fresh install: nothing stored yet
    if (!haveKey_)
        return Report("cannot be read (its key file is missing or broken); it reads as empty");
    const size_t header = sizeof kMagic + crypto_secretbox_NONCEBYTES;
    if (sealed->size() < header + crypto_secretbox_MACBYTES ||
        !std::equal(kMagic, kMagic + sizeof kMagic, sealed->begin()))
        return Report(
            "cannot be read (the sealed file is not a credential store); it reads as empty");
    const unsigned char* nonce = sealed->data() + sizeof kMagic;
    const size_t cipherSize = sealed->size() - header;
    Bytes plain(cipherSize - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(plain.data(), sealed->data() + header, cipherSize, nonce,
                                   key_.data()) != 0)
        return Report(
            "cannot be read (the sealed file is damaged or was altered); it reads as empty");
    std::map<std::string, std::string> values;
    for (size_t at = 0; at < plain.size();) {
        std::string key, value;
        if (!TakeText(plain, at, key) || !TakeText(plain, at, value))
            return Report("cannot be read (the sealed entries are cut short); it reads as empty");
        values[key] = std::move(value);
    }
    sodium_memzero(plain.data(), plain.size());
    values_ = std::move(values);
}

bool Credentials::ReadKey() {
    auto bytes = ReadAll(keyPath(), key_.size());
    if (!bytes || bytes->size() != key_.size()) return false;
    std::copy(bytes->begin(), bytes->end(), key_.begin());
    sodium_memzero(bytes->data(), bytes->size());
    return true;
}

bool Credentials::CreateKey() {
    randombytes_buf(key_.data(), key_.size());
    const Bytes bytes(key_.begin(), key_.end());
    // The key counts as present only once its file is written; otherwise Save could seal the
    // values under a key that is lost when the process ends.
    haveKey_ = WriteOwnerOnly(keyPath(), bytes);
    return haveKey_;
}

bool Credentials::Save() {
    // A broken key cannot open the old store anyway; a new key starts a fresh one.
    if (!haveKey_ && !CreateKey()) {
        Report("cannot write its key file");
        return false;
    }
    Bytes plain;
    for (const auto& [key, value] : values_) {
        PutText(plain, key);
        PutText(plain, value);
    }
    Bytes sealed(kMagic, kMagic + sizeof kMagic);
    // With the single entry "a" = "xyz" the plain text is 4 + 1 + 4 + 3 = 12 bytes and the file 8
    // + 24 + 16 + 12 = 60.
    sealed.resize(sizeof kMagic + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                  plain.size());
    unsigned char* nonce = sealed.data() + sizeof kMagic;
    // The same key seals every version of the store, so each save needs a fresh nonce: two texts
    // sealed under one key and nonce would reveal how they differ.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                          key_.data());
    sodium_memzero(plain.data(), plain.size());
    if (WriteOwnerOnly(sealedPath(), sealed)) return true;
    Report("cannot write its sealed file");
    return false;
}

void Credentials::Report(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    Log::Debug("Credentials: the protected store in " + dir_ + " " + problem);
}

}  // namespace platform
