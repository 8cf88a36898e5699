/*
 * Expands the header's function list into one lookup and null check per entry, and picks the
 * shader preamble from the flavour that load() stored.
 */
#include "engine/render/gl_api.h"

namespace gw::gl {

bool Api::load(ProcLoader loader, Flavor f, std::string& error) {
  flavor = f;
// The lookup name is pasted together as a string, so ActiveTexture asks the loader for
// "glActiveTexture".
#define GW_GL_LOAD(Name, NAME)                                    \
  Name = reinterpret_cast<PFNGL##NAME##PROC>(loader("gl" #Name)); \
  if (!Name) {                                                    \
    error = "OpenGL entry point gl" #Name " is missing";          \
    return false;                                                 \
  }
  GW_GL_FUNCTIONS(GW_GL_LOAD)
#undef GW_GL_LOAD
  return true;
}

const char* Api::shaderPrefix() const {
  // highp everywhere: the procedural patterns hash world coordinates.
  return flavor == Flavor::Es30 ? "#version 300 es\nprecision highp float;\n"
                                : "#version 330 core\n";
}

}  // namespace gw::gl
