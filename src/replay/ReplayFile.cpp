/*
 * Turns a Replay into bytes and back, and words its outcome for the player. Encode writes magic,
 * version, set-up, outcome, drive stretches and events, then seals them with a checksum. Decode
 * reads in the same order, but first checks magic, version, size and checksum, then the ranges,
 * and only then believes the counts of the two lists. The fields carry no tags, so a change of
 * order or width on one side must be made on the other too.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "replay/ByteCodec.h"

namespace replay {

namespace {

constexpr char kMagic[4] = {'H', 'D', 'R', 'P'};
constexpr size_t kMaxVersionText = 32;
// A run longer than a day of physics steps is not a run we recorded.
constexpr uint32_t kMaxSteps = 24u * 3600u * 1000u;
constexpr int kMaxLevel = 1000;

using bytes::Crc32;
using bytes::Reader;
using bytes::TrailingU32;
using bytes::Writer;

// The caller may pass null when it does not want the reason.
std::optional<Replay> Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// Judges the fixed fields only; Decode checks drive and events while it reads them. The lower
// bounds matter because a huge count cast to int there can come out negative.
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
    // Decode casts a raw byte to Ending, so a value such as 7 can arrive here and is compared as a
    // number.
    if (static_cast<uint8_t>(o.ending) > static_cast<uint8_t>(Ending::Stopped) ||
        !std::isfinite(o.distance) || o.endStep < 0 ||
        static_cast<uint32_t>(o.endStep) > kMaxSteps) {
        reason = "holds an outcome out of range";
        return false;
    }
    return true;
}

}  // namespace

// Stopped shares the last return with a value outside the enum, so there is a word for either.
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
    w.Text(r.setup.gameVersion, kMaxVersionText);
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
    // A difference of two balances, so it can be negative and needs the signed form.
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
        // Events must be in step order, as a negative difference would wrap round. Steps 10, 10
        // and 250 are written as 10, 0 and 240.
        w.Var(static_cast<uint32_t>(e.step - at));  // steps since the previous event
        w.U8(static_cast<uint8_t>(e.kind));
        at = e.step;
    }
    // Comes last, because Decode compares the final four bytes with the checksum of everything
    // before them.
    w.Seal();
    return w.bytes();
}

std::optional<Replay> Decode(const std::string& bytes, std::string* why) {
    // Compares as much of the magic as is there: "HD" alone goes on to be called cut short, "HX"
    // is not a replay, and neither is an empty string.
    const size_t head = std::min<size_t>(bytes.size(), 4);
    if (head == 0 || std::memcmp(bytes.data(), kMagic, head) != 0)
        return Refuse(why, "not a replay");
    if (bytes.size() < 5) return Refuse(why, "cut short");
    const int version = static_cast<uint8_t>(bytes[4]);
    // Asked before the checksum, so a newer format is named as such even if the rest of its layout
    // differs.
    if (version > kFormatVersion)
        return Refuse(why, "made by a newer game (format " + std::to_string(version) + ")");
    if (version < 1) return Refuse(why, "not a replay (format 0)");
    if (bytes.size() > kMaxReplayBytes) return Refuse(why, "too large to be a replay");
    // Four bytes of magic, one of version and four of checksum are the least a file can have.
    if (bytes.size() < 9) return Refuse(why, "cut short");
    const size_t body = bytes.size() - 4;
    if (TrailingU32(bytes) != Crc32(bytes, body))
        return Refuse(why, "damaged or cut short (checksum)");

    Reader in(bytes, body);
    for (int i = 0; i < 5; ++i) in.U8();  // magic and version, checked above
    Replay r;
    RaceSetup& s = r.setup;
    s.gameVersion = in.Text(kMaxVersionText);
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
    // Stands before reserve, so a false count cannot ask for memory out of proportion to the file:
    // 20 bytes left allow 4 runs at most.
    if (!in.ok() || runs > in.left() / 5) return Refuse(why, "cut short");
    r.drive.reserve(runs);
    uint64_t steps = 0;
    for (uint32_t i = 0; i < runs; ++i) {
        DriveRun run;
        run.steps = static_cast<int>(in.Var());
        run.input = in.F32();
        // Summed in 64 bits, so large counts cannot wrap round to a total that happens to match
        // endStep.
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
        // An event at endStep itself is allowed: it came after the last input read.
        if (at > static_cast<uint64_t>(o.endStep))
            return Refuse(why, "holds an event after its end");
        r.events.push_back({static_cast<int>(at), static_cast<EventKind>(kind)});
    }
    // Both lists must use up the body exactly, up to the checksum.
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
