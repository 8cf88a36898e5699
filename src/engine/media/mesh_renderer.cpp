#include "engine/media/mesh_renderer.h"

#include "engine/core/reflection.h"

namespace gw {
namespace {
constexpr const char* kShapeNames[] = {"box", "cylinder", "sphere", "plane"};

void checkRenderer(const MeshRenderer& r) {
  if (r.size.x < 0 || r.size.y < 0 || r.size.z < 0) throw FieldError("size must not be negative");
}
}  // namespace

void FieldCodec<MeshShape>::load(MeshShape& out, const nlohmann::json& j, LoadContext&) {
  if (j.is_string())
    for (int i = 0; i < 4; ++i)
      if (j.get<std::string>() == kShapeNames[i]) {
        out = MeshShape(i);
        return;
      }
  throw FieldError("expected \"box\", \"cylinder\", \"sphere\" or \"plane\", got " + detail::excerptOf(j));
}

Value FieldCodec<MeshShape>::read(MeshShape s) { return std::string(kShapeNames[int(s)]); }

void MeshRenderer::describe(TypeBuilder& t) {
  t.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("materials", &MeshRenderer::materials)
      .validate(&checkRenderer);
}

Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

void MeshRenderer::setMaterial(size_t i, Material m) {
  if (i >= materials.size()) materials.resize(i + 1);
  materials[i] = std::move(m);
}

GW_COMPONENT(MeshRenderer);

}  // namespace gw
