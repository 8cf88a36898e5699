#pragma once
// The on-disk form of the preference store: a small text file that a person can read and that
// detects damage. Layout:
//
//   GWPREFS 1
//   i <key> <decimal int>
//   f <key> <8 hex digits: the float's bits, so values round-trip exactly>
//   s <key> <value>
//   end <entry count> <CRC-32 of every byte before this line, 8 hex digits>
//
// Keys and string values are escaped (\\ \s \n \r \t \xHH) so that a line never holds a raw
// space, newline or control byte. A file without its end line, with a wrong count or checksum,
// or with any line that does not parse is rejected as a whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gw {

using PrefValue = std::variant<std::int32_t, float, std::string>;

namespace prefs_format {

inline constexpr std::string_view kHeader = "GWPREFS 1\n";

std::uint32_t crc32(std::string_view data);

// Builds a file: begin(), one append() per entry, then finish() with the number of entries.
void begin(std::string& out);
void append(std::string& out, std::string_view key, const PrefValue& value);
void finish(std::string& out, std::size_t count);

// Parses a whole file. On failure returns false and says what was wrong (with a line number).
bool decode(std::string_view text, std::vector<std::pair<std::string, PrefValue>>& entries,
            std::string& why);

}  // namespace prefs_format
}  // namespace gw
