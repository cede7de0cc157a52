/*
 * Packs a run's sampled car poses into a compact checksummed string, unpacks them, and gives the
 * pose at a moment between samples. Writer and reader share Predict and kGrain: both keep the
 * whole-number values of the poses so far and code only the difference from a straight
 * continuation, so their integer arithmetic must stay identical. DecodeGhost checks magic,
 * version, size and checksum before it parses, and the pose count before it reserves memory. At
 * works on the float poses and takes its times from StepOf, because the last stretch may be
 * shorter.
 */
#include "replay/GhostTrack.h"

#include <array>
#include <cmath>
#include <cstring>

#include "replay/ByteCodec.h"

namespace replay {

namespace {

using bytes::Reader;
using bytes::Writer;

constexpr char kMagic[4] = {'H', 'D', 'G', 'T'};
constexpr uint32_t kMaxSteps = 24u * 3600u * 1000u;  // a day of physics steps
constexpr int kMaxSampleSteps = 1000;
constexpr float kMaxAnchor = 100;  // metres from the body: no car is that large

// A pose's seven values and the grain each is kept at (units of one stored step).
constexpr int kValues = 7;
// The grains are powers of two, so scaling by them adds no rounding of its own in a double. An x
// of 1.5 is stored as 768. Changing a grain changes what existing files mean.
constexpr std::array<double, kValues> kGrain = {1.0 / 512,  1.0 / 512, 1.0 / 32, 1.0 / 2048,
                                                1.0 / 2048, 1.0 / 8,   1.0 / 8};
// Bytes a pose takes at the least: one per value.
constexpr size_t kMinPoseBytes = kValues;

using Quantized = std::array<int64_t, kValues>;

// This order is the order in the file. FromValues, kGrain and the spring indices 3 and 4 in At
// must all agree with it.
std::array<float, kValues> Values(const CarPose& p) {
    return {p.x, p.y, p.angle, p.rearSpring, p.frontSpring, p.rearTurn, p.frontTurn};
}

CarPose FromValues(const std::array<double, kValues>& v) {
    CarPose p;
    p.x = static_cast<float>(v[0]);
    p.y = static_cast<float>(v[1]);
    p.angle = static_cast<float>(v[2]);
    p.rearSpring = static_cast<float>(v[3]);
    p.frontSpring = static_cast<float>(v[4]);
    p.rearTurn = static_cast<float>(v[5]);
    p.frontTurn = static_cast<float>(v[6]);
    return p;
}

bool Fits(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Each value is predicted from the two before it (going on as it went), and only the
// difference is stored: a smooth path costs a byte a value.
int64_t Predict(const std::vector<Quantized>& q, size_t i, int k) {
    // The first pose is stored whole and the second as its difference from the first. After 100
    // and 110 the prediction is 120, so a value of 121 costs only a residual of 1.
    if (i == 0) return 0;
    if (i == 1) return q[0][k];
    return 2 * q[i - 1][k] - q[i - 2][k];
}

std::optional<GhostTrack> Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// The cubic through b (at t = 0) and c (at t = 1) whose slopes follow the poses on either side,
// each slope taken over the time between its neighbours, so that a shorter last stretch does
// not overshoot. The times are in steps.
double Eased(double a, double b, double c, double d, double ta, double tb, double tc, double td,
             double t) {
    const double span = tc - tb;
    // Slopes are per step, and span turns them into slopes per unit of t. With b = 5 at step 5, c
    // = 10 at step 10 and d = 12 at step 12, m2 is 7 / 7 * 5 = 5, the steady speed. An end without
    // a neighbour uses the chord c - b.
    const double m1 = ta < tb ? (c - a) / (tc - ta) * span : c - b;
    const double m2 = td > tc ? (d - b) / (td - tb) * span : c - b;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * b + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * c +
           (t3 - t2) * m2;
}

}  // namespace

size_t GhostTrack::PoseCount(int endStep, int sampleSteps) {
    if (endStep < 0 || sampleSteps <= 0) return 0;
    // With a sample every 5 steps, a run of 12 steps has 2 + 1 + 1 = 4 poses, at 0, 5, 10 and 12;
    // a run of 10 steps has 3, and a run of 0 steps has 1.
    return static_cast<size_t>(endStep / sampleSteps) + 1 + (endStep % sampleSteps != 0 ? 1 : 0);
}

int GhostTrack::StepOf(size_t i) const {
    // Multiplied in 64 bits so a large index cannot overflow before the cap. In a 12-step run
    // sampled every 5, pose 3 gives 15, capped to 12.
    const int64_t step = static_cast<int64_t>(i) * sampleSteps;
    return static_cast<int>(std::min<int64_t>(step, endStep));
}

std::optional<CarPose> GhostTrack::At(double step) const {
    if (poses.empty()) return std::nullopt;
    if (step <= 0 || poses.size() == 1) return poses.front();
    if (step >= endStep) return poses.back();
    // At least two poses are left here, so size() - 2 cannot wrap, and the cap keeps i + 1 a valid
    // index. Step 11 of a 12-step run gives i = 2, and t = (11 - 10) / (12 - 10) = 0.5.
    const size_t i = std::min(static_cast<size_t>(step / sampleSteps), poses.size() - 2);
    const size_t ia = i > 0 ? i - 1 : i, id = std::min(i + 2, poses.size() - 1);
    const double ta = StepOf(ia), tb = StepOf(i), tc = StepOf(i + 1), td = StepOf(id);
    const double t = tc > tb ? std::clamp((step - tb) / (tc - tb), 0.0, 1.0) : 1.0;
    const auto a = Values(poses[ia]), b = Values(poses[i]), c = Values(poses[i + 1]),
               d = Values(poses[id]);
    std::array<double, kValues> v{};
    for (int k = 0; k < kValues; ++k) {
        // The springs move in jolts that an eased curve would overshoot: they go straight.
        const bool straight = k == 3 || k == 4;
        v[k] =
            straight ? b[k] + (c[k] - b[k]) * t : Eased(a[k], b[k], c[k], d[k], ta, tb, tc, td, t);
    }
    return FromValues(v);
}

std::string EncodeGhost(const GhostTrack& track) {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
    w.U8(kGhostFormatVersion);
    w.U32(track.replayChecksum);
    w.Var(static_cast<uint32_t>(track.sampleSteps));
    w.Var(static_cast<uint32_t>(track.endStep));
    for (float v : {track.rearX, track.rearY, track.frontX, track.frontY}) w.F32(v);
    w.Var(static_cast<uint32_t>(track.poses.size()));
    std::vector<Quantized> q;
    q.reserve(track.poses.size());
    for (size_t i = 0; i < track.poses.size(); ++i) {
        const auto values = Values(track.poses[i]);
        Quantized now{};
        for (int k = 0; k < kValues; ++k) {
            const double grains = std::isfinite(values[k]) ? values[k] / kGrain[k] : 0;
            // Clamped before rounding, because llround has no defined result for a number too
            // large for its type. A value that is not finite has already become 0 above.
            const int64_t wanted = std::llround(std::clamp<double>(grains, INT32_MIN, INT32_MAX));
            const int64_t predicted = Predict(q, i, k);
            // The difference is taken from the rounded history, not from the exact poses, so
            // rounding errors do not add up along the run. The clamp makes it fit Zigzag's 32
            // bits.
            const int64_t residual = std::clamp<int64_t>(wanted - predicted, INT32_MIN, INT32_MAX);
            w.Zigzag(static_cast<int32_t>(residual));
            now[k] = predicted + residual;  // what the reader will have
        }
        q.push_back(now);
    }
    // The seal must come last, since its checksum covers every byte written before it.
    w.Seal();
    return w.bytes();
}

std::optional<GhostTrack> DecodeGhost(const std::string& bytes, std::string* why) {
    // Compares as many magic bytes as there are, so a file holding only the first two is reported
    // as cut short, while an empty one is not a ghost track.
    const size_t head = std::min<size_t>(bytes.size(), 4);
    if (head == 0 || std::memcmp(bytes.data(), kMagic, head) != 0)
        return Refuse(why, "not a ghost track");
    if (bytes.size() < 5) return Refuse(why, "cut short");
    const int version = static_cast<uint8_t>(bytes[4]);
    if (version > kGhostFormatVersion)
        return Refuse(why, "made by a newer game (format " + std::to_string(version) + ")");
    if (version < 1) return Refuse(why, "not a ghost track (format 0)");
    if (bytes.size() > kMaxGhostBytes) return Refuse(why, "too large to be a ghost track");
    // Five bytes of magic and version plus four of checksum. TrailingU32 needs the last four to
    // exist.
    if (bytes.size() < 9) return Refuse(why, "cut short");
    const size_t body = bytes.size() - 4;
    if (bytes::TrailingU32(bytes) != bytes::Crc32(bytes, body))
        return Refuse(why, "damaged or cut short (checksum)");

    Reader in(bytes, body);
    for (int i = 0; i < 5; ++i) in.U8();  // magic and version, checked above
    GhostTrack t;
    t.replayChecksum = in.U32();
    const uint32_t sampleSteps = in.Var();
    const uint32_t endStep = in.Var();
    for (float* v : {&t.rearX, &t.rearY, &t.frontX, &t.frontY}) *v = in.F32();
    const uint32_t count = in.Var();
    // A failed read sticks in the Reader, so this one check covers all the header reads above.
    if (!in.ok()) return Refuse(why, "cut short");
    if (sampleSteps < 1 || sampleSteps > kMaxSampleSteps || endStep > kMaxSteps)
        return Refuse(why, "holds a length out of range");
    for (float v : {t.rearX, t.rearY, t.frontX, t.frontY})
        if (!std::isfinite(v) || std::fabs(v) > kMaxAnchor)
            return Refuse(why, "holds a wheel out of range");
    t.sampleSteps = static_cast<int>(sampleSteps);
    t.endStep = static_cast<int>(endStep);
    if (count != GhostTrack::PoseCount(t.endStep, t.sampleSteps))
        return Refuse(why, "its poses do not add up to its length");
    // Bounds the reservations below by what the bytes can hold: 70 bytes left allow at most 10
    // poses.
    if (count > in.left() / kMinPoseBytes) return Refuse(why, "cut short");
    std::vector<Quantized> q;
    q.reserve(count);
    t.poses.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Quantized now{};
        std::array<double, kValues> values{};
        for (int k = 0; k < kValues; ++k) {
            now[k] = Predict(q, i, k) + in.Zigzag();
            if (!Fits(now[k])) return Refuse(why, "holds a pose out of range");
            values[k] = static_cast<double>(now[k]) * kGrain[k];
        }
        // Failed reads give 0, which would carry the path straight on as if it were recorded, so a
        // pose is checked before it is kept.
        if (!in.ok()) return Refuse(why, "cut short");
        q.push_back(now);
        t.poses.push_back(FromValues(values));
    }
    if (in.left() != 0) return Refuse(why, "has bytes after its end");
    return t;
}

}  // namespace replay
