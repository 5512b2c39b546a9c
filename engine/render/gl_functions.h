/*
 * Turns one list of GL functions into typed function pointers in engine::gl, so that callers write
 * gl::Clear(mask) where they would otherwise write glClear(mask). With prototypes switched off,
 * the GL header supplies only types and constants, and no GL library has to be linked for these
 * names. The pointers belong to the whole program and are filled by LoadFunctions, which needs a
 * current context. That call has to succeed before anything is drawn, as GlContext::Create ensures
 * before it hands out a context.
 */
#pragma once

// OpenGL entry points, loaded at run time through SDL. Private to
// engine/render: only its .cpp files include this, so no GL header reaches
// game code. The ES 3.0 header's types and constants serve desktop GL 3.3
// core too, since ES 3.0 is a subset of it.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// Each row pairs a pointer type from the GL header with the function's name without its gl prefix.
// X is a macro the user of the list passes in, so the same rows can serve for declaring the
// pointers and for other work on each of them. To use another GL function, add a row here; it has
// to exist in both ES 3.0 and GL 3.3 core, because loading fails when one entry is missing. Each
// row but the last must end in a backslash, and a line comment between rows would swallow the rows
// after it.
#define VARNOK_GL_FUNCTIONS(X)                                        \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                          \
    X(PFNGLATTACHSHADERPROC, AttachShader)                            \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                      \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                      \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                  \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                      \
    X(PFNGLBUFFERDATAPROC, BufferData)                                \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)        \
    X(PFNGLCLEARPROC, Clear)                                          \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                          \
    X(PFNGLCREATESHADERPROC, CreateShader)                            \
    X(PFNGLCULLFACEPROC, CullFace)                                    \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                          \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)              \
    X(PFNGLDELETESHADERPROC, DeleteShader)                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                  \
    X(PFNGLDISABLEPROC, Disable)                                      \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)          \
    X(PFNGLENABLEPROC, Enable)                                        \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)      \
    X(PFNGLFINISHPROC, Finish)                                        \
    X(PFNGLFLUSHPROC, Flush)                                          \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)      \
    X(PFNGLFRONTFACEPROC, FrontFace)                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                    \
    X(PFNGLGENTEXTURESPROC, GenTextures)                              \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                      \
    X(PFNGLGETERRORPROC, GetError)                                    \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                              \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                  \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                    \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                              \
    X(PFNGLGETSTRINGPROC, GetString)                                  \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                              \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                            \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                          \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                  \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                    \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)              \
    X(PFNGLVIEWPORTPROC, Viewport)

namespace engine::gl {

// Makes one declaration per row: X(PFNGLCLEARPROC, Clear) becomes "extern PFNGLCLEARPROC Clear;".
// Being extern, it reserves no storage, so including this header in several .cpp files is fine as
// long as each pointer is defined exactly once elsewhere.
#define VARNOK_GL_DECLARE(type, name) extern type name;
// The expansion sits inside engine::gl, which keeps short names such as Enable or Finish from
// clashing with others. The helper macro is dropped right after, while the list itself stays
// available to includers.
VARNOK_GL_FUNCTIONS(VARNOK_GL_DECLARE)
#undef VARNOK_GL_DECLARE

// Loads every entry point from the current context; false (and logged) when one is missing.
bool LoadFunctions();

}  // namespace engine::gl
