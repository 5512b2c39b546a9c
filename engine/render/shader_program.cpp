/*
 * Produces a linked GL program from two shader bodies, asking the program cache first and
 * compiling only when it has nothing usable. A freshly linked program is handed back to the cache
 * for the next start. Failures are logged with the driver's message, and the GL objects made so
 * far are deleted.
 */
#include "engine/render/shader_program.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/shader_sources.h"

namespace engine {

namespace {

GLuint CompileShader(GLenum kind, const std::string& source, const char* who) {
    GLuint shader = gl::CreateShader(kind);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string(who) + ": shader does not compile: " + log);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildShaderProgram(bool es, const char* vertex, const char* fragment, const char* who) {
    // The header is part of the text the cache looks up, so programs built under different headers
    // are kept apart.
    const std::string header = ShaderSources::Header(es);
    const std::string vertexSource = header + vertex;
    const std::string fragmentSource = header + fragment;
    if (const GLuint kept = ShaderProgramCache::Restore(vertexSource, fragmentSource, who)) return kept;
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, who);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, who);
    // Both shaders are compiled before either is checked, so one attempt logs the errors of both.
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return 0;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // The hint only takes effect at the next link, so it has to come before LinkProgram.
    ShaderProgramCache::PrepareToKeep(program);
    gl::LinkProgram(program);
    // Attached shaders are merely marked here; GL frees them along with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string(who) + ": shaders do not link: " + log);
        gl::DeleteProgram(program);
        return 0;
    }
    ShaderProgramCache::Keep(program, vertexSource, fragmentSource);
    return program;
}

}  // namespace engine
