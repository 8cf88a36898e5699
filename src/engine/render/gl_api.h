/*
 * Keeps a table of OpenGL function pointers built from a single X-macro list, which is expanded
 * here to declare the pointers and in load() to fill them, so the two cannot drift apart. A caller
 * makes its context current, passes load() a lookup function and the context's flavour, and calls
 * GL through the members once load() has returned true. The stored flavour then decides what
 * shaderPrefix() returns. Prototypes are switched off before the GLES header is included, so it
 * supplies types and constants without declaring gl functions to link against.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from whichever context is
// current (EGL offscreen, or the window's). Only the subset common to desktop OpenGL 3.3 core
// and OpenGL ES 3.0 is listed, so one renderer source serves both.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace gw::gl {

// The caller chooses this; load() stores it without asking the context. Both flavours load the
// same entry points and differ only in the shader preamble, so a wrong choice passes load() and
// can first show when a shader is compiled.
enum class Flavor { Desktop33, Es30 };

// X(Name, NAME): glName with its prototype type PFNGLNAMEPROC.
#define GW_GL_FUNCTIONS(X)                            \
  X(ActiveTexture, ACTIVETEXTURE)                     \
  X(AttachShader, ATTACHSHADER)                       \
  X(BindBuffer, BINDBUFFER)                           \
  X(BindFramebuffer, BINDFRAMEBUFFER)                 \
  X(BindRenderbuffer, BINDRENDERBUFFER)               \
  X(BindTexture, BINDTEXTURE)                         \
  X(BindVertexArray, BINDVERTEXARRAY)                 \
  X(BlendFunc, BLENDFUNC)                             \
  X(BlendFuncSeparate, BLENDFUNCSEPARATE)             \
  X(BufferData, BUFFERDATA)                           \
  X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)   \
  X(Clear, CLEAR)                                     \
  X(ClearColor, CLEARCOLOR)                           \
  X(ColorMask, COLORMASK)                             \
  X(CompileShader, COMPILESHADER)                     \
  X(CreateProgram, CREATEPROGRAM)                     \
  X(CreateShader, CREATESHADER)                       \
  X(CullFace, CULLFACE)                               \
  X(DeleteBuffers, DELETEBUFFERS)                     \
  X(DeleteFramebuffers, DELETEFRAMEBUFFERS)           \
  X(DeleteProgram, DELETEPROGRAM)                     \
  X(DeleteRenderbuffers, DELETERENDERBUFFERS)         \
  X(DeleteShader, DELETESHADER)                       \
  X(DeleteTextures, DELETETEXTURES)                   \
  X(DeleteVertexArrays, DELETEVERTEXARRAYS)           \
  X(DepthFunc, DEPTHFUNC)                             \
  X(DepthMask, DEPTHMASK)                             \
  X(Disable, DISABLE)                                 \
  X(DrawArrays, DRAWARRAYS)                           \
  X(DrawBuffers, DRAWBUFFERS)                         \
  X(DrawElements, DRAWELEMENTS)                       \
  X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)     \
  X(VertexAttribDivisor, VERTEXATTRIBDIVISOR)         \
  X(Enable, ENABLE)                                   \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY) \
  X(Finish, FINISH)                                   \
  X(FrontFace, FRONTFACE)                             \
  X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER) \
  X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)       \
  X(GenerateMipmap, GENERATEMIPMAP)                   \
  X(GenBuffers, GENBUFFERS)                           \
  X(GenFramebuffers, GENFRAMEBUFFERS)                 \
  X(GenRenderbuffers, GENRENDERBUFFERS)               \
  X(GenTextures, GENTEXTURES)                         \
  X(GenVertexArrays, GENVERTEXARRAYS)                 \
  X(GetError, GETERROR)                               \
  X(GetIntegerv, GETINTEGERV)                         \
  X(GetFloatv, GETFLOATV)                             \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)             \
  X(GetProgramiv, GETPROGRAMIV)                       \
  X(GetShaderInfoLog, GETSHADERINFOLOG)               \
  X(GetShaderiv, GETSHADERIV)                         \
  X(GetString, GETSTRING)                             \
  X(GetStringi, GETSTRINGI)                           \
  X(GetUniformLocation, GETUNIFORMLOCATION)           \
  X(LinkProgram, LINKPROGRAM)                         \
  X(BindAttribLocation, BINDATTRIBLOCATION)           \
  X(PixelStorei, PIXELSTOREI)                         \
  X(PolygonOffset, POLYGONOFFSET)                     \
  X(ReadBuffer, READBUFFER)                           \
  X(ReadPixels, READPIXELS)                           \
  X(RenderbufferStorage, RENDERBUFFERSTORAGE)         \
  X(ShaderSource, SHADERSOURCE)                       \
  X(TexImage2D, TEXIMAGE2D)                           \
  X(TexImage3D, TEXIMAGE3D)                           \
  X(TexParameterf, TEXPARAMETERF)                     \
  X(TexParameteri, TEXPARAMETERI)                     \
  X(Uniform1f, UNIFORM1F)                             \
  X(Uniform1i, UNIFORM1I)                             \
  X(Uniform2f, UNIFORM2F)                             \
  X(Uniform3f, UNIFORM3F)                             \
  X(Uniform2fv, UNIFORM2FV)                           \
  X(Uniform3fv, UNIFORM3FV)                           \
  X(Uniform4fv, UNIFORM4FV)                           \
  X(Uniform4f, UNIFORM4F)                             \
  X(UniformMatrix4fv, UNIFORMMATRIX4FV)               \
  X(UseProgram, USEPROGRAM)                           \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)         \
  X(Viewport, VIEWPORT)

// Owns no GL object or context, only pointers. GlRenderer keeps the address of the Api given to
// init() and calls through it in its destructor, so the Api must outlive the renderer. load()
// stops at the first missing entry: on a fresh Api without glBindBuffer, ActiveTexture and
// AttachShader are set while BindBuffer and all entries listed after it stay null, so a table
// whose load failed must not be used.
struct Api {
// X(ActiveTexture, ACTIVETEXTURE) becomes "PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;". The
// list spells each name twice because the preprocessor cannot change case, and a capitalised name
// without a matching typedef in the GLES header fails to compile here.
#define GW_GL_MEMBER(Name, NAME) PFNGL##NAME##PROC Name = nullptr;
  // A new line in the list is enough to add an entry point, but it also becomes mandatory: load()
  // then fails wherever the loader returns null for it.
  GW_GL_FUNCTIONS(GW_GL_MEMBER)
#undef GW_GL_MEMBER
  Flavor flavor = Flavor::Desktop33;

  using ProcLoader = void* (*)(const char* name);
  // Loads every entry point; on failure returns false and names the first missing one.
  bool load(ProcLoader loader, Flavor f, std::string& error);
  // The "#version" line and precision statements for this flavour's shaders.
  const char* shaderPrefix() const;
};

}  // namespace gw::gl
