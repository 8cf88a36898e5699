#include "engine/core/bounded_read.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Larger than one piece of the compare, with the difference in the last piece.
TEST(FileHolds, TrueOnlyForTheSameBytes) {
  const fs::path dir = fs::temp_directory_path() / ("gw_file_holds_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "f.json";
  std::string kept(200000, 'x');
  kept.back() = 'y';
  struct Case {
    const char* what;
    std::string onDisk;
    bool same;
  };
  const Case cases[] = {
      {"the same", kept, true},
      {"last byte changed", std::string(200000, 'x'), false},
      {"one byte more", kept + "\n", false},
      {"one byte less", kept.substr(0, kept.size() - 1), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.onDisk;
    EXPECT_EQ(fileHolds(file, kept), c.same) << c.what;
  }
  EXPECT_FALSE(fileHolds(dir / "missing.json", ""));
  EXPECT_FALSE(fileHolds(dir, "")) << "a directory";
  fs::remove_all(dir);
}

// Around the size of one read: a file that fits is settled without a second read, one that
// fills it exactly is not mistaken for one that goes on.
TEST(FileHolds, SizesAroundOneReadPiece) {
  const fs::path dir = fs::temp_directory_path() / ("gw_file_holds_sizes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "f.json";
  for (std::size_t size : {0, 1, 100, 65535, 65536, 65537, 131072}) {
    const std::string kept(size, 'k');
    for (int extra : {-1, 0, 1}) {
      if (size == 0 && extra < 0) continue;
      std::ofstream(file, std::ios::binary | std::ios::trunc)
          << std::string(size + static_cast<std::size_t>(extra), 'k');
      EXPECT_EQ(fileHolds(file, kept), extra == 0) << size << " bytes kept, " << extra << " on disk";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
