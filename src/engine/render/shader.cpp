/*
 * Compiles two stages, links them into a program and caches uniform locations by name. The build
 * must succeed before uniforms are looked up, and the GL table it receives must outlive the
 * shader, since lookups and the destructor use it.
 */
#include "engine/render/shader.h"

#include <vector>

namespace gw {
namespace {

GLuint compile(const gl::Api& gl, GLenum kind, const char* body, std::string& log) {
  GLuint s = gl.CreateShader(kind);
  // The prefix goes first because GLSL wants #version ahead of other code; null lengths mean both
  // strings are zero-terminated.
  const char* parts[] = {gl.shaderPrefix(), body};
  gl.ShaderSource(s, 2, parts, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as a valid string.
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    gl.GetShaderInfoLog(s, len, nullptr, buf.data());
    log = buf.data();
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Shader::~Shader() {
  if (program_) gl_->DeleteProgram(program_);
}

bool Shader::build(const gl::Api& gl, const char* name, const char* vertexBody,
                   const char* fragmentBody, std::initializer_list<const char*> attributes,
                   std::string& error) {
  gl_ = &gl;
  std::string log;
  GLuint vs = compile(gl, GL_VERTEX_SHADER, vertexBody, log);
  if (!vs) {
    error = std::string("shader ") + name + ": vertex stage: " + log;
    return false;
  }
  GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragmentBody, log);
  if (!fs) {
    gl.DeleteShader(vs);
    error = std::string("shader ") + name + ": fragment stage: " + log;
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  GLuint index = 0;
  // Attribute locations take effect only at linking, so they are bound before it.
  for (const char* a : attributes) gl.BindAttribLocation(program_, index++, a);
  gl.LinkProgram(program_);
  // Attached stages are only marked for deletion here and go away with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    gl.GetProgramInfoLog(program_, sizeof buf, nullptr, buf);
    error = std::string("shader ") + name + ": link: " + buf;
    return false;
  }
  return true;
}

GLint Shader::at(const char* uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = gl_->GetUniformLocation(program_, uniform);
  // A result of -1 is cached too, so absent names are not queried again.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace gw
