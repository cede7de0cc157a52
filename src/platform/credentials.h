// Protected credential storage: a few secret texts (the game server's token) kept in the data
// folder, never in the clear. The values are sealed together with libsodium's secretbox
// (XSalsa20-Poly1305) under a random key that lives in a key file of its own, readable by
// the owner only (mode 0600). Every write replaces the sealed file atomically.
//
// A store that cannot be opened (key file missing or broken, sealed file truncated or
// tampered with) reads as empty, with one debug line per run saying so; the next write starts
// a fresh store. Values never appear in a log line.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

namespace platform {

class Credentials {
  public:
    /// The store in folder dir ("credentials.sealed" and "credentials.key").
    explicit Credentials(std::string dir);
    ~Credentials();
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;

    /// The value under key, none when absent or when the store cannot be read.
    std::optional<std::string> Get(const std::string& key);
    /// Stores value under key; false (and one log line) when the store cannot be written.
    bool Set(const std::string& key, const std::string& value);
    /// Removes key; nothing when absent.
    bool Delete(const std::string& key);

    /// The sealed file.
    std::string sealedPath() const { return dir_ + "/credentials.sealed"; }
    /// The key file.
    std::string keyPath() const { return dir_ + "/credentials.key"; }

  private:
    using Key = std::array<unsigned char, 32>;

    void Load();
    bool ReadKey();
    bool CreateKey();
    bool Save();
    void Report(const std::string& problem);

    std::string dir_;
    bool loaded_ = false;
    bool haveKey_ = false;
    bool reported_ = false;
    Key key_{};
    std::map<std::string, std::string> values_;
};

}  // namespace platform
