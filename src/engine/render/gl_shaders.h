#pragma once
// Shader bodies (the #version prefix is added per context flavour).
namespace gw::shaders {
extern const char* const kMeshLighting;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
}  // namespace gw::shaders
