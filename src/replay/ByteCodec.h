// The byte coding the replay files share: little-endian numbers, unsigned LEB128 numbers
// ("var", at most 5 bytes), zigzag signed numbers over them, short texts with a length byte,
// and the CRC-32 (the zlib polynomial) that closes every file. A Reader never reads past the
// end it is given: its first failure sticks, and every later read gives 0.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace replay::bytes {

/// CRC-32 of the first size bytes.
inline uint32_t Crc32(const std::string& bytes, size_t size) {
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

/// The little-endian u32 at the end of bytes (its closing checksum); bytes has at least 4.
inline uint32_t TrailingU32(const std::string& bytes) {
    const size_t at = bytes.size() - 4;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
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
    /// A signed number, small ones in few bytes (0, -1, 1, -2, ... as 0, 1, 2, 3, ...).
    void Zigzag(int32_t v) {
        Var((static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
    }
    void Text(const std::string& s, size_t most) {
        const size_t n = std::min(s.size(), most);
        U8(static_cast<uint8_t>(n));
        out_.append(s, 0, n);
    }
    /// Closes the bytes with their CRC-32.
    void Seal() { U32(Crc32(out_, out_.size())); }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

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
    int32_t Zigzag() {
        const uint32_t v = Var();
        return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1)));
    }
    std::string Text(size_t most) {
        const size_t n = U8();
        if (!ok_ || n > most || n > left()) return Fail(), std::string();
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

}  // namespace replay::bytes
