#include "engine/core/reflection.h"

#include <forward_list>
#include <map>
#include <unordered_map>

namespace gw {
namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;  // in name order
  std::unordered_map<std::string_view, TypeInfo*> byNameHashed;  // keys: each type's own name
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& reg() {
  // Lives as long as the process: taking a few thousand handlers apart at exit is wasted work.
  static Registry* r = new Registry;
  return *r;
}
}  // namespace

namespace detail {
const char* keepName(std::string name) {
  // A forward list never moves its strings, so handles may point into them.
  static auto* names = new std::forward_list<std::string>;  // never freed, like the registry
  return names->emplace_front(std::move(name)).c_str();
}
}  // namespace detail

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  // Called for every field a scene file sets: the first byte settles most misses.
  for (auto& f : fields)
    if (f.name.size() == n.size() && (n.empty() || f.name[0] == n[0]) && f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

namespace registry {
const TypeInfo* find(std::string_view name) {
  auto it = reg().byNameHashed.find(name);
  return it == reg().byNameHashed.end() ? nullptr : it->second;
}
const TypeInfo* find(std::type_index t) {
  auto it = reg().byType.find(t);
  return it == reg().byType.end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> all() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : reg().byName) out.push_back(t.get());
  return out;
}
TypeInfo& add(std::string name, std::type_index t) {
  auto& slot = reg().byName[name];
  if (slot) throw std::logic_error("component registered twice: " + name);
  slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  slot->cppType = t;
  slot->index = static_cast<uint32_t>(reg().byType.size());
  reg().byType[t] = slot.get();
  reg().byNameHashed[slot->name] = slot.get();
  return *slot;
}
}  // namespace registry

}  // namespace gw
