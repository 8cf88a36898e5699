#include "engine/core/json_reader.h"

#include "engine/core/excerpt.h"

namespace gw {
namespace {

using Json = nlohmann::json;

// The library's own tree builder, with a depth check and a value count in front of it.
class CheckedDom {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  CheckedDom(Json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) {
    return value() && dom_.number_float(v, s);
  }
  bool string(string_t& s) { return value() && dom_.string(s); }
  bool binary(binary_t& b) { return value() && dom_.binary(b); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(string_t& k) { return dom_.key(k); }
  bool end_object() { return leave() && dom_.end_object(); }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() { return leave() && dom_.end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    errorAt = position;
    // The library's text starts with its own tag ("[json.exception.parse_error.101] ").
    std::string what = e.what();
    if (auto close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    error = what;
    return false;
  }

  std::string error;
  std::size_t errorAt = 0;  // byte offset, 0 when unknown
  std::size_t values = 0;

 private:
  bool value() {
    ++values;
    return true;
  }
  bool enter() {
    ++values;
    if (++depth_ <= maxDepth_) return true;
    error = "values nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  int depth_ = 0;
};

std::string placeOf(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

JsonReadResult readJson(std::string_view text, int maxDepth, Json& out) {
  JsonReadResult r;
  out = Json();
  CheckedDom sax(out, maxDepth);
  bool ok = Json::sax_parse(text, &sax, Json::input_format_t::json, true, true);
  r.values = sax.values;
  if (ok) {
    r.ok = true;
    return r;
  }
  out = Json();
  r.error = sax.error.empty() ? "malformed JSON" : excerpt(sax.error, 200);
  // Syntax errors name their line already; range errors do not.
  if (sax.errorAt > 0 && r.error.find("at line ") == std::string::npos)
    r.error = placeOf(text, sax.errorAt) + ": " + r.error;
  return r;
}

}  // namespace gw
