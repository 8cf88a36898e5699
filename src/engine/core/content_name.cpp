/*
 * Tests a name against one rule after another and returns the first one broken, quoting the name
 * through excerpt.
 */
#include "engine/core/content_name.h"

#include "engine/core/excerpt.h"

namespace gw {

std::string contentNameError(std::string_view name) {
  std::string quoted = "'" + excerpt(name) + "'";
  if (name.empty()) return "name is empty";
  if (name.size() > kMaxContentNameChars)
    return "name " + quoted + " is longer than " + std::to_string(kMaxContentNameChars) +
           " characters";
  if (name.find_first_of("/\\") != std::string_view::npos)
    return "name " + quoted + " holds a path separator: give the name alone";
  if (name.find("..") != std::string_view::npos) return "name " + quoted + " holds '..'";
  // The unsigned type keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and
  // being refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "name " + quoted + " holds a control character";
  return "";
}

}  // namespace gw
