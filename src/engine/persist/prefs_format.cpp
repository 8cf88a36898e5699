/*
 * Turns typed entries into checksummed text lines and back. The writer side appends to one
 * caller-owned string, and the closing line's checksum covers all that string held until then, so
 * the string must contain nothing but this store. The reader walks the text line by line, splits
 * each at its first two spaces and undoes the escaping, and succeeds only at a closing line whose
 * count and checksum both agree. Escaping and splitting depend on each other: a raw space left
 * inside a key would shift the field borders.
 */
#include "engine/persist/prefs_format.h"

#include <array>
#include <charconv>
#include <cstring>

namespace gw::prefs_format {
namespace {

// Entry i is the result of pushing byte i through eight single-bit steps of the right-shifting
// CRC-32, which lets crc32() handle a whole byte per lookup. The table is built at compile time.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = makeCrcTable();

constexpr char kHex[] = "0123456789abcdef";

// Fills the buffer from the last digit back, so leading zeros are kept: 0x1F becomes "0000001f".
// parseHex32() relies on the fixed width of eight.
void appendHex32(std::string& out, std::uint32_t v) {
  char buf[8];
  for (int i = 7; i >= 0; --i, v >>= 4) buf[i] = kHex[v & 0xF];
  out.append(buf, 8);
}

bool parseHex32(std::string_view s, std::uint32_t& v) {
  if (s.size() != 8) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  // from_chars stops quietly at the first non-hex character, so the end pointer must be checked
  // too; "12g45678" would otherwise pass as 0x12.
  return ec == std::errc() && p == s.data() + s.size();
}

// Bytes from 0x80 up count as plain, so UTF-8 text stays readable in the file. Callers cast to
// unsigned char first, because a signed char would make those bytes negative and fail the first
// test.
bool plain(unsigned char c) { return c >= 0x20 && c != 0x7F && c != ' ' && c != '\\'; }

// The exact inverse of unescape(). A key "a b" is written as "a\sb", and byte 0x7F as "\x7f".
void appendEscaped(std::string& out, std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t run = i;
    while (run < s.size() && plain(static_cast<unsigned char>(s[run]))) ++run;
    out.append(s.data() + i, run - i);  // plain text goes in whole runs
    if (run == s.size()) break;
    unsigned char c = static_cast<unsigned char>(s[run]);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    i = run + 1;
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict on purpose of detecting damage: an unknown escape, a cut-off one or a raw byte that
// should have been escaped fails the whole string. On false, out may hold the part decoded so far.
bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t run = i;
    while (run < s.size() && plain(static_cast<unsigned char>(s[run]))) ++run;
    out.append(s.data() + i, run - i);
    if (run == s.size()) break;
    i = run;
    if (s[i] != '\\') return false;  // a raw space or control byte
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // Here i is at the 'x' and both digits must exist. For "\x41" i is 1 and i + 2 = 3 is the
        // last index, which passes; "\x4" has size 3 and is refused.
        if (i + 2 >= s.size()) return false;
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Stops on the second digit; the loop's own ++i then steps past it.
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// Splits "a b rest" at the first two spaces; rest may be empty or hold no further space.
bool splitEntry(std::string_view line, std::string_view& tag, std::string_view& key,
                std::string_view& value) {
  // Empty fields are legal: an empty string under key "k" is the line "s k " with its trailing
  // space, which yields an empty value. The end line has the same three-part shape and goes
  // through here as well.
  auto s1 = line.find(' ');
  if (s1 == std::string_view::npos) return false;
  auto s2 = line.find(' ', s1 + 1);
  if (s2 == std::string_view::npos) return false;
  tag = line.substr(0, s1);
  key = line.substr(s1 + 1, s2 - s1 - 1);
  value = line.substr(s2 + 1);
  return true;
}

}  // namespace

std::uint32_t crc32(std::string_view data) {
  std::uint32_t c = 0xFFFFFFFFu;
  // Taking each byte as unsigned char keeps the value within 0 to 255 before it is mixed in.
  for (unsigned char b : data) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void begin(std::string& out) {
  out.clear();
  out += kHeader;
}

void append(std::string& out, std::string_view key, const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    out += "i ";
    appendEscaped(out, key);
    out += ' ';
    // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of
    // room and its error code can be ignored.
    char buf[16];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *i);
    (void)ec;
    out.append(buf, p);
  } else if (const auto* f = std::get_if<float>(&value)) {
    out += "f ";
    appendEscaped(out, key);
    out += ' ';
    std::uint32_t bits;
    // Copying the bits avoids decimal rounding and keeps negative zero and NaN payloads: 1.0f is
    // stored as "3f800000".
    std::memcpy(&bits, f, sizeof bits);
    appendHex32(out, bits);
  } else {
    out += "s ";
    appendEscaped(out, key);
    out += ' ';
    appendEscaped(out, std::get<std::string>(value));
  }
  out += '\n';
}

void finish(std::string& out, std::size_t count) {
  // Computed before any of the end line is added, matching the range decode() checks. The count
  // must equal the number of append() calls, or decode() will reject the result.
  std::uint32_t crc = crc32(out);
  out += "end ";
  out += std::to_string(count);
  out += ' ';
  appendHex32(out, crc);
  out += '\n';
}

bool decode(std::string_view text, std::vector<std::pair<std::string, PrefValue>>& entries,
            std::string& why) {
  entries.clear();
  if (text.substr(0, kHeader.size()) != kHeader) {
    why = text.empty() ? "file is empty" : "missing header";
    return false;
  }
  std::size_t pos = kHeader.size();
  int lineNo = 1;
  std::string key, str;
  while (pos < text.size()) {
    ++lineNo;
    auto nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      why = "line " + std::to_string(lineNo) + ": truncated (no end line)";
      return false;
    }
    std::string_view line = text.substr(pos, nl - pos);
    std::size_t lineStart = pos;
    pos = nl + 1;

    std::string_view tag, keyTok, valueTok;
    if (!splitEntry(line, tag, keyTok, valueTok)) {
      why = "line " + std::to_string(lineNo) + ": malformed entry";
      return false;
    }
    // Compares the type tag, not the key, so an entry whose key is "end" is still read as an
    // entry.
    if (tag == "end") {
      std::size_t count = 0;
      auto [p, ec] = std::from_chars(keyTok.data(), keyTok.data() + keyTok.size(), count);
      std::uint32_t crc = 0;
      if (ec != std::errc() || p != keyTok.data() + keyTok.size() || !parseHex32(valueTok, crc)) {
        why = "line " + std::to_string(lineNo) + ": malformed end line";
        return false;
      }
      // The end line must be the last thing in the text; even one extra newline after it is
      // refused.
      if (pos != text.size()) {
        why = "line " + std::to_string(lineNo + 1) + ": data after the end line";
        return false;
      }
      if (count != entries.size()) {
        why = "entry count " + std::to_string(entries.size()) + " does not match the end line's " +
              std::to_string(count);
        return false;
      }
      // lineStart is where the end line begins, so the sum covers the header and the entry lines
      // with their newlines.
      if (crc32(text.substr(0, lineStart)) != crc) {
        why = "checksum mismatch";
        return false;
      }
      return true;
    }
    if (!unescape(keyTok, key)) {
      why = "line " + std::to_string(lineNo) + ": bad escape in key";
      return false;
    }
    const char* b = valueTok.data();
    const char* e = b + valueTok.size();
    if (tag == "i") {
      std::int32_t v = 0;
      auto [p, ec] = std::from_chars(b, e, v);
      // Catches trailing characters as well as overflow: "12x" stops early, and "2147483648" is
      // out of range for 32 bits.
      if (ec != std::errc() || p != e) {
        why = "line " + std::to_string(lineNo) + ": bad int value for key '" + key + "'";
        return false;
      }
      entries.emplace_back(key, v);
    } else if (tag == "f") {
      std::uint32_t bits = 0;
      if (!parseHex32(valueTok, bits)) {
        why = "line " + std::to_string(lineNo) + ": bad float value for key '" + key + "'";
        return false;
      }
      float f;
      std::memcpy(&f, &bits, sizeof f);
      entries.emplace_back(key, f);
    } else if (tag == "s") {
      if (!unescape(valueTok, str)) {
        why = "line " + std::to_string(lineNo) + ": bad escape in value of key '" + key + "'";
        return false;
      }
      // Entries are kept in file order and repeated keys are not merged here.
      entries.emplace_back(key, str);
    } else {
      why = "line " + std::to_string(lineNo) + ": unknown type tag '" + std::string(tag) + "'";
      return false;
    }
  }
  // Reached when the text stops right after a complete line, or after the header alone; a cut in
  // mid-line is caught by the newline search above.
  why = "truncated (no end line)";
  return false;
}

}  // namespace gw::prefs_format
