#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The bytes of the shader program cache: linked programs as one GL driver
// gave them out (glGetProgramBinary), each under the hash of the shader
// sources it was linked from. The file names the driver that made it, and
// a program binary is only ever handed back to that same driver.
//
//   "VRNKPROG" | u32 layout version | u32 driver length | driver text
//   | u32 count | count x (u64 source hash | u32 binary format | u32 length | bytes)
//   | u64 FNV-1a checksum of everything before it
//
// Numbers are little-endian. Decoding checks every length against what is
// left of the file and the checksum, so a truncated, damaged or foreign
// file is refused with a reason, never read past its end.
struct ShaderProgramBinary {
    std::uint64_t sourceHash = 0;
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};

struct ShaderProgramFile {
    std::string driver;
    std::vector<ShaderProgramBinary> programs;

    std::vector<std::uint8_t> Encode() const;
    // Empty when `bytes` hold a whole, intact file; otherwise why not.
    // A file made by another driver decodes, with that driver's name.
    static std::string Decode(std::span<const std::uint8_t> bytes, ShaderProgramFile& out);
    const ShaderProgramBinary* Find(std::uint64_t sourceHash) const;
    // Adds the binary, or replaces the one kept under its hash.
    void Put(ShaderProgramBinary binary);
};

// FNV-1a over the vertex and the fragment source, each ended by a zero byte.
std::uint64_t ShaderSourceHash(const std::string& vertex, const std::string& fragment);

}  // namespace engine
