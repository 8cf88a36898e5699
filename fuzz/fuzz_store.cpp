// The store file reader: any input decodes or is refused; what decodes encodes to a file that
// decodes to the same entries, and encodes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/prefs_format.h"

namespace {

using Entries = std::vector<std::pair<std::string, gw::PrefValue>>;

std::string encode(const Entries& entries) {
  std::string out;
  gw::prefs_format::begin(out);
  for (const auto& [k, v] : entries) gw::prefs_format::append(out, k, v);
  gw::prefs_format::finish(out, entries.size());
  return out;
}

bool sameEntries(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) return false;
    if (const float* f = std::get_if<float>(&a[i].second)) {
      float g = std::get<float>(b[i].second);
      if (std::memcmp(f, &g, sizeof g) != 0) return false;  // bits: NaN and -0 too
    } else if (a[i].second != b[i].second) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Entries first, second;
  std::string why;
  if (!gw::prefs_format::decode(text, first, why)) return 0;
  std::string file = encode(first);
  if (!gw::prefs_format::decode(file, second, why)) std::abort();  // written, then refused
  if (!sameEntries(first, second)) std::abort();
  if (encode(second) != file) std::abort();
  return 0;
}
