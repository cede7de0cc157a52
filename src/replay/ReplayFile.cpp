#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace replay {

namespace {

constexpr char kMagic[4] = {'H', 'D', 'R', 'P'};
constexpr size_t kMaxVersionText = 32;
// A run longer than a day of physics steps is not a run we recorded.
constexpr uint32_t kMaxSteps = 24u * 3600u * 1000u;
constexpr int kMaxLevel = 1000;

uint32_t Crc32(const std::string& bytes, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

class Writer {
  public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Var(uint32_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void Text(const std::string& s) {
        const size_t n = std::min(s.size(), kMaxVersionText);
        U8(static_cast<uint8_t>(n));
        out_.append(s, 0, n);
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// Reads from the front; the first failure sticks, and every later read gives 0.
class Reader {
  public:
    Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
    bool ok() const { return ok_; }
    size_t left() const { return end_ - pos_; }
    uint8_t U8() {
        if (!ok_ || pos_ >= end_) return Fail();
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    int I32() { return static_cast<int>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    uint32_t Var() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t b = U8();
            if (shift == 28 && b > 0x0F) return Fail();
            v |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    std::string Text() {
        const size_t n = U8();
        if (!ok_ || n > kMaxVersionText || n > left()) return Fail(), std::string();
        std::string s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    uint8_t Fail() {
        ok_ = false;
        return 0;
    }

  private:
    const std::string& bytes_;
    size_t end_;
    size_t pos_ = 0;
    bool ok_ = true;
};

std::optional<Replay> Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

bool Plausible(const Replay& r, std::string& reason) {
    const RaceSetup& s = r.setup;
    if (s.stage < 0 || s.stage > 9999 || s.car < 0 || s.car > 9999) {
        reason = "names no stage or car we have";
        return false;
    }
    for (int level : s.tuning)
        if (level < 0 || level > kMaxLevel) {
            reason = "holds a tuning level out of range";
            return false;
        }
    if (s.nitroCharges < 0 || s.targetsReached < 0 || s.targetsReached > kMaxLevel ||
        !std::isfinite(s.bestDistance) || s.bestDistance < 0 || s.stepMicros <= 0 ||
        s.stepMicros > 1000000) {
        reason = "holds a start set-up out of range";
        return false;
    }
    const Outcome& o = r.outcome;
    if (static_cast<uint8_t>(o.ending) > static_cast<uint8_t>(Ending::Stopped) ||
        !std::isfinite(o.distance) || o.endStep < 0 ||
        static_cast<uint32_t>(o.endStep) > kMaxSteps) {
        reason = "holds an outcome out of range";
        return false;
    }
    return true;
}

}  // namespace

const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Won:
            return "won";
        case Ending::OutOfFuel:
            return "out of fuel";
        case Ending::OnItsRoof:
            return "on its roof";
        case Ending::Stopped:
            break;
    }
    return "stopped";
}

std::string Encode(const Replay& r) {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
    w.U8(kFormatVersion);
    w.Text(r.setup.gameVersion);
    w.Var(static_cast<uint32_t>(r.setup.stage));
    w.Var(static_cast<uint32_t>(r.setup.car));
    for (int level : r.setup.tuning) w.Var(static_cast<uint32_t>(level));
    w.Var(static_cast<uint32_t>(r.setup.nitroCharges));
    w.I32(r.setup.coins);
    w.F32(r.setup.bestDistance);
    w.Var(static_cast<uint32_t>(r.setup.targetsReached));
    w.Var(static_cast<uint32_t>(r.setup.stepMicros));
    w.U8(static_cast<uint8_t>(r.outcome.ending));
    w.F32(r.outcome.distance);
    w.I32(r.outcome.coinsEarned);
    w.Var(static_cast<uint32_t>(r.outcome.endStep));
    w.Var(static_cast<uint32_t>(r.drive.size()));
    for (const DriveRun& run : r.drive) {
        w.Var(static_cast<uint32_t>(run.steps));
        w.F32(run.input);
    }
    w.Var(static_cast<uint32_t>(r.events.size()));
    int at = 0;
    for (const ReplayEvent& e : r.events) {
        w.Var(static_cast<uint32_t>(e.step - at));  // steps since the previous event
        w.U8(static_cast<uint8_t>(e.kind));
        at = e.step;
    }
    std::string& bytes = w.bytes();
    const uint32_t crc = Crc32(bytes, bytes.size());
    w.U32(crc);
    return bytes;
}

std::optional<Replay> Decode(const std::string& bytes, std::string* why) {
    const size_t head = std::min<size_t>(bytes.size(), 4);
    if (head == 0 || std::memcmp(bytes.data(), kMagic, head) != 0)
        return Refuse(why, "not a replay");
    if (bytes.size() < 5) return Refuse(why, "cut short");
    const int version = static_cast<uint8_t>(bytes[4]);
    if (version > kFormatVersion)
        return Refuse(why, "made by a newer game (format " + std::to_string(version) + ")");
    if (version < 1) return Refuse(why, "not a replay (format 0)");
    if (bytes.size() > kMaxReplayBytes) return Refuse(why, "too large to be a replay");
    if (bytes.size() < 9) return Refuse(why, "cut short");
    const size_t body = bytes.size() - 4;
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body + i])) << (8 * i);
    if (stored != Crc32(bytes, body)) return Refuse(why, "damaged or cut short (checksum)");

    Reader in(bytes, body);
    for (int i = 0; i < 5; ++i) in.U8();  // magic and version, checked above
    Replay r;
    RaceSetup& s = r.setup;
    s.gameVersion = in.Text();
    s.stage = static_cast<int>(in.Var());
    s.car = static_cast<int>(in.Var());
    for (int& level : s.tuning) level = static_cast<int>(in.Var());
    s.nitroCharges = static_cast<int>(in.Var());
    s.coins = in.I32();
    s.bestDistance = in.F32();
    s.targetsReached = static_cast<int>(in.Var());
    s.stepMicros = static_cast<int>(in.Var());
    Outcome& o = r.outcome;
    o.ending = static_cast<Ending>(in.U8());
    o.distance = in.F32();
    o.coinsEarned = in.I32();
    o.endStep = static_cast<int>(in.Var());
    std::string reason;
    if (!in.ok()) return Refuse(why, "cut short");
    if (!Plausible(r, reason)) return Refuse(why, reason);

    // Each run takes at least 5 bytes, each event 2: a count beyond what is left is a lie.
    const uint32_t runs = in.Var();
    if (!in.ok() || runs > in.left() / 5) return Refuse(why, "cut short");
    r.drive.reserve(runs);
    uint64_t steps = 0;
    for (uint32_t i = 0; i < runs; ++i) {
        DriveRun run;
        run.steps = static_cast<int>(in.Var());
        run.input = in.F32();
        steps += static_cast<uint32_t>(run.steps);
        if (!in.ok()) return Refuse(why, "cut short");
        if (run.steps <= 0 || !std::isfinite(run.input) || run.input < -1 || run.input > 1)
            return Refuse(why, "holds a drive input out of range");
        r.drive.push_back(run);
    }
    if (steps != static_cast<uint64_t>(o.endStep))
        return Refuse(why, "its drive does not add up to its length");
    const uint32_t events = in.Var();
    if (!in.ok() || events > in.left() / 2) return Refuse(why, "cut short");
    r.events.reserve(events);
    uint64_t at = 0;
    for (uint32_t i = 0; i < events; ++i) {
        at += in.Var();
        const uint8_t kind = in.U8();
        if (!in.ok()) return Refuse(why, "cut short");
        if (kind < 1 || kind > 3) return Refuse(why, "holds an event of an unknown kind");
        if (at > static_cast<uint64_t>(o.endStep))
            return Refuse(why, "holds an event after its end");
        r.events.push_back({static_cast<int>(at), static_cast<EventKind>(kind)});
    }
    if (in.left() != 0) return Refuse(why, "has bytes after its end");
    return r;
}

std::string Describe(const RaceSetup& setup, const Outcome& outcome) {
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.1f", outcome.distance);
    return "stage " + std::to_string(setup.stage) + ", car " + std::to_string(setup.car) + ", " +
           EndingName(outcome.ending) + " at " + metres + " m";
}

}  // namespace replay
