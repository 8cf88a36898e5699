#pragma once
// A linked GL program from vertex and fragment source bodies (the flavour's #version prefix is
// added here), with its uniform locations looked up once by name.
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "engine/render/gl_api.h"

namespace gw {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Attributes are bound to locations in the order given. Returns false with the compiler's or
  // linker's log in `error`.
  bool build(const gl::Api& gl, const char* name, const char* vertexBody, const char* fragmentBody,
             std::initializer_list<const char*> attributes, std::string& error);
  void use() const { gl_->UseProgram(program_); }
  // -1 for a uniform the compiler removed; GL ignores writes to -1.
  GLint at(const char* uniform) const;

 private:
  const gl::Api* gl_ = nullptr;
  GLuint program_ = 0;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace gw
