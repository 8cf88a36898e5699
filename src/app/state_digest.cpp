#include "app/state_digest.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

// kPrime to the powers 0..8.
constexpr std::array<std::uint64_t, 9> kPrimePowers = [] {
  std::array<std::uint64_t, 9> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * kPrime;
  return p;
}();

// FNV-1a, 64 bits: stable across runs and builds, which std::hash does not promise.
class Hasher {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * kPrime;
  }
  void text(const std::string& s) {
    number(static_cast<std::uint64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  // The same as bytes(&v, 8), in memory order. Most numbers here are small, and a zero byte only
  // multiplies: the high zero bytes together are one multiply by a power of the prime.
  void number(std::uint64_t v) {
    static_assert(std::endian::native == std::endian::little);
    std::size_t n = 0;
    for (; v != 0; v >>= 8, ++n) h_ = (h_ ^ (v & 0xff)) * kPrime;
    h_ *= kPrimePowers[8 - n];
  }
  void real(float f) {  // bits: -0 and NaN payloads count as differences
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    number(b);
  }
  // The same bytes as text(o.path()), without building the path: the digest runs over every
  // object at the end of each headless run.
  void path(const SceneObject& o) {
    chain_.clear();
    std::uint64_t size = 0;
    for (const SceneObject* p = &o; p; p = p->parent()) {
      chain_.push_back(p);
      size += p->name().size() + (p->parent() ? 1 : 0);
    }
    number(size);
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
      if (it != chain_.rbegin()) bytes("/", 1);
      bytes((*it)->name().data(), (*it)->name().size());
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
  std::vector<const SceneObject*> chain_;
};

}  // namespace

StateDigest stateDigest(const Engine& engine, const Prefs& store) {
  Hasher h;
  StateDigest d;
  h.text(engine.sceneName());
  for (const auto& o : engine.objects()) {
    if (o->destroyed()) continue;
    ++d.objects;
    h.path(*o);
    h.number(o->activeSelf());
    Vec3 p = o->position(), s = o->localScale();
    Quat q = o->rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h.real(f);
    for (const auto& c : o->components()) {
      if (c->destroyed()) continue;
      h.text(c->type().name);
      h.number(c->enabled());
    }
  }
  for (const auto& [key, value] : store.entries()) {
    ++d.stored;
    h.text(key);
    h.number(value.index());
    if (const auto* i = std::get_if<std::int32_t>(&value)) h.number(static_cast<std::uint32_t>(*i));
    if (const auto* f = std::get_if<float>(&value)) h.real(*f);
    if (const auto* s = std::get_if<std::string>(&value)) h.text(*s);
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.value()));
  d.hex = buf;
  return d;
}

}  // namespace gw
