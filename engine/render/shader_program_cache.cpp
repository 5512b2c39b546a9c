#include "engine/render/shader_program_cache.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/shader_program_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A few programs of tens of kilobytes each: a file far beyond that is not
// one this game wrote, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 32u << 20;

struct CacheState {
    std::string path;
    // The driver the file below was read for; empty before the first use.
    std::string driver;
    ShaderProgramFile file;
    // Off for this driver: no binary formats, or the path is not a file that can be used.
    bool off = false;
    bool writeFailed = false;
    bool reportedRefusal = false;
    PFNGLGETPROGRAMBINARYPROC getProgramBinary = nullptr;
    PFNGLPROGRAMBINARYPROC programBinary = nullptr;
    PFNGLPROGRAMPARAMETERIPROC programParameteri = nullptr;
};

CacheState& State() {
    static CacheState state;
    return state;
}

std::string GlText(GLenum what) {
    const GLubyte* text = gl::GetString(what);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

std::string CurrentDriver() {
    return GlText(GL_VENDOR) + " | " + GlText(GL_RENDERER) + " | " + GlText(GL_VERSION);
}

void ReadFile(CacheState& s) {
    std::error_code ec;
    if (fs::is_directory(s.path, ec)) {
        Log::Error("Shader program cache " + s.path + " is a folder, not a file; shaders are compiled at every start");
        s.off = true;
        return;
    }
    if (!fs::exists(s.path, ec)) return;
    const std::uintmax_t size = fs::file_size(s.path, ec);
    if (ec || size > kLargestFile) {
        Log::Warning("Shader program cache " + s.path + (ec ? " cannot be read" : " is larger than any this game writes") +
                     "; shaders are compiled afresh");
        return;
    }
    std::ifstream in(s.path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ShaderProgramFile read;
    const std::string problem = ShaderProgramFile::Decode(bytes, read);
    if (!problem.empty()) {
        Log::Warning("Shader program cache " + s.path + ": " + problem + "; shaders are compiled afresh");
    } else if (read.driver != s.driver) {
        Log::Info("Shader program cache " + s.path + " was made by another GL driver (" + read.driver +
                  "); shaders are compiled afresh");
    } else {
        s.file = std::move(read);
    }
}

// The state for the current context's driver, read from the file on its
// first use; null when the cache is off.
CacheState* Ready() {
    CacheState& s = State();
    if (s.path.empty()) return nullptr;
    const std::string driver = CurrentDriver();
    if (driver == s.driver) return s.off ? nullptr : &s;
    s.driver = driver;
    s.file = {};
    s.file.driver = driver;
    s.off = false;
    s.getProgramBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYPROC>(SDL_GL_GetProcAddress("glGetProgramBinary"));
    s.programBinary = reinterpret_cast<PFNGLPROGRAMBINARYPROC>(SDL_GL_GetProcAddress("glProgramBinary"));
    s.programParameteri = reinterpret_cast<PFNGLPROGRAMPARAMETERIPROC>(SDL_GL_GetProcAddress("glProgramParameteri"));
    GLint formats = 0;
    gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (!s.getProgramBinary || !s.programBinary || !s.programParameteri || formats <= 0) {
        Log::Info("Shader program cache: this GL driver gives out no program binaries; shaders are compiled at every start");
        s.off = true;
        return nullptr;
    }
    ReadFile(s);
    return s.off ? nullptr : &s;
}

void WriteFile(CacheState& s) {
    const std::vector<std::uint8_t> bytes = s.file.Encode();
    const std::string temporary = s.path + ".new";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // The whole file appears at once: a run that reads it meanwhile sees the old one or the new one.
    if (!ec) fs::rename(temporary, s.path, ec);
    if (!ec) return;
    fs::remove(temporary, ec);
    if (!s.writeFailed) {
        Log::Warning("Shader program cache " + s.path + " cannot be written; shaders will be compiled at the next start too");
    }
    s.writeFailed = true;
}

}  // namespace

void ShaderProgramCache::SetFile(std::string path) {
    CacheState& s = State();
    s = CacheState{};
    s.path = std::move(path);
}

const std::string& ShaderProgramCache::File() { return State().path; }

GLuint ShaderProgramCache::Restore(const std::string& vertex, const std::string& fragment, const char* who) {
    CacheState* s = Ready();
    if (!s) return 0;
    const ShaderProgramBinary* kept = s->file.Find(ShaderSourceHash(vertex, fragment));
    if (!kept) return 0;
    const GLuint program = gl::CreateProgram();
    s->programBinary(program, kept->format, kept->bytes.data(), static_cast<GLsizei>(kept->bytes.size()));
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    while (gl::GetError() != GL_NO_ERROR) ok = 0;  // a format the driver does not know is an error, not a link failure
    if (ok) return program;
    gl::DeleteProgram(program);
    // A driver refuses its own binaries when it was updated or runs on another
    // processor under the same version string: all of them, so it is said once.
    if (!s->reportedRefusal) {
        Log::Warning(std::string("Shader program cache: the driver refused the kept program of ") + who +
                     "; programs it refuses are compiled afresh");
    }
    s->reportedRefusal = true;
    return 0;
}

void ShaderProgramCache::PrepareToKeep(GLuint program) {
    if (CacheState* s = Ready()) s->programParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ShaderProgramCache::Keep(GLuint program, const std::string& vertex, const std::string& fragment) {
    CacheState* s = Ready();
    if (!s) return;
    GLint length = 0;
    gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ShaderProgramBinary binary;
    binary.sourceHash = ShaderSourceHash(vertex, fragment);
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    s->getProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (gl::GetError() != GL_NO_ERROR || written <= 0) return;
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    s->file.Put(std::move(binary));
    WriteFile(*s);
}

}  // namespace engine
