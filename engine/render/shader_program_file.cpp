/*
 * Converts a set of driver program binaries to and from one block of bytes, and looks them up by a
 * hash of their sources. The layout is a magic, a version, the driver's name, a program count, the
 * programs and a closing checksum. Writer and Reader mirror each other, so a field changed in
 * Encode must change in Decode too, along with kLayoutVersion.
 */
#include "engine/render/shader_program_file.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[8] = {'V', 'R', 'N', 'K', 'P', 'R', 'O', 'G'};
// Decode turns down any other number, so raising it makes older files count as unusable instead of
// being misread.
constexpr std::uint32_t kLayoutVersion = 1;

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Passing an earlier result as `hash` continues it, so several pieces hash like one run of bytes.
std::uint64_t Fnv(std::span<const std::uint8_t> bytes, std::uint64_t hash = kFnvOffset) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * kFnvPrime;
    return hash;
}

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    template <typename T>
    void Number(T value) {
        // The lowest byte goes first on any machine: a 32-bit 1 is written as 01 00 00 00.
        for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> out;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <typename T>
    bool Number(T& value) {
        // With too few bytes left, neither the value nor the position changes.
        if (left() < sizeof(T)) return false;
        value = 0;
        // Each byte is widened to T before the shift, since moving a plain int by 32 or more would
        // be undefined for 64-bit values.
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes_[at_ + i]) << (8 * i));
        at_ += sizeof(T);
        return true;
    }
    bool Bytes(std::size_t size, std::span<const std::uint8_t>& out) {
        // Comparing with what is left, not adding size to the position, means a huge length cannot
        // wrap around. The result is a view into the input, not a copy.
        if (left() < size) return false;
        out = bytes_.subspan(at_, size);
        at_ += size;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::uint64_t ShaderSourceHash(const std::string& vertex, const std::string& fragment) {
    // A zero byte closes each source, so "ab" + "c" and "a" + "bc" feed different bytes to the
    // hash.
    constexpr std::uint8_t kEnd[1] = {0};
    std::uint64_t hash = Fnv({reinterpret_cast<const std::uint8_t*>(vertex.data()), vertex.size()});
    hash = Fnv(kEnd, hash);
    hash = Fnv({reinterpret_cast<const std::uint8_t*>(fragment.data()), fragment.size()}, hash);
    return Fnv(kEnd, hash);
}

std::vector<std::uint8_t> ShaderProgramFile::Encode() const {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Number(kLayoutVersion);
    w.Number(static_cast<std::uint32_t>(driver.size()));
    w.Bytes(driver.data(), driver.size());
    w.Number(static_cast<std::uint32_t>(programs.size()));
    for (const ShaderProgramBinary& p : programs) {
        w.Number(p.sourceHash);
        w.Number(p.format);
        w.Number(static_cast<std::uint32_t>(p.bytes.size()));
        w.Bytes(p.bytes.data(), p.bytes.size());
    }
    // Covers every byte before it, so it has to be written last.
    w.Number(Fnv(w.out));
    return std::move(w.out);
}

// Returns an empty string on success, otherwise the problem worded for a log line. `out` is meant
// for use only after success.
std::string ShaderProgramFile::Decode(std::span<const std::uint8_t> bytes, ShaderProgramFile& out) {
    out = {};
    constexpr std::size_t kChecksumSize = sizeof(std::uint64_t);
    // The size test comes first: the comparison and the subtraction below both need at least 8 + 8
    // bytes.
    if (bytes.size() < sizeof kMagic + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return "not a shader program cache";
    }
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kChecksumSize);
    std::uint64_t checksum = 0;
    Reader(bytes.last(kChecksumSize)).Number(checksum);
    if (Fnv(body) != checksum) return "its checksum does not match (damaged or cut short)";

    Reader r(body.subspan(sizeof kMagic));
    std::uint32_t version = 0, driverLength = 0, count = 0;
    std::span<const std::uint8_t> text;
    if (!r.Number(version) || version != kLayoutVersion) return "it has an unknown layout";
    if (!r.Number(driverLength) || !r.Bytes(driverLength, text)) return "it ends inside the driver's name";
    out.driver.assign(text.begin(), text.end());
    if (!r.Number(count)) return "it ends before the program count";
    // Programs are added as they are read, so a count larger than the data ends in an error, not
    // in a big allocation up front.
    for (std::uint32_t i = 0; i < count; ++i) {
        ShaderProgramBinary p;
        std::uint32_t length = 0;
        std::span<const std::uint8_t> binary;
        if (!r.Number(p.sourceHash) || !r.Number(p.format) || !r.Number(length) || !r.Bytes(length, binary)) {
            out = {};
            return "it ends inside program " + std::to_string(i + 1) + " of " + std::to_string(count);
        }
        p.bytes.assign(binary.begin(), binary.end());
        out.programs.push_back(std::move(p));
    }
    if (r.left() != 0) {
        out = {};
        return "it has bytes after its last program";
    }
    return {};
}

// The pointer leads into `programs`, so a later Put can invalidate it.
const ShaderProgramBinary* ShaderProgramFile::Find(std::uint64_t sourceHash) const {
    const auto it = std::find_if(programs.begin(), programs.end(),
                                 [&](const ShaderProgramBinary& p) { return p.sourceHash == sourceHash; });
    return it == programs.end() ? nullptr : &*it;
}

void ShaderProgramFile::Put(ShaderProgramBinary binary) {
    // A binary for known sources replaces the old one in place, so rebuilding a refused program
    // does not make the file collect duplicates.
    const auto it = std::find_if(programs.begin(), programs.end(),
                                 [&](const ShaderProgramBinary& p) { return p.sourceHash == binary.sourceHash; });
    if (it == programs.end()) {
        programs.push_back(std::move(binary));
    } else {
        *it = std::move(binary);
    }
}

}  // namespace engine
