#pragma once
// The persistent key-value store: typed entries (32-bit int, float, string) read with a default.
// Reads and writes are main-thread calls that touch memory only; a writer thread puts the store
// on disk behind the game's back (at most about once per flush interval while dirty, at once on
// flushSoon(), and blocking in flushNow() and the destructor), replacing the file atomically so
// a crash loses at most the last interval and never leaves a broken file.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/persist/prefs_format.h"

namespace gw {

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.dat";

  struct Options {
    std::chrono::milliseconds flushInterval{1000};
  };

  // An in-memory store: nothing is read or written on disk.
  Prefs();
  // A store kept in dir/prefs.dat. The directory is created if missing; when it cannot be used
  // the store still works in memory, writable() is false and error() says why.
  explicit Prefs(std::filesystem::path dir) : Prefs(std::move(dir), Options{}) {}
  Prefs(std::filesystem::path dir, Options options);
  ~Prefs();  // writes what is pending, then stops the writer
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A missing key, or one holding another type, reads as the default.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string def = "") const;
  bool hasKey(std::string_view key) const;
  // Every entry, sorted by key (a run's state digest reads the store this way).
  std::vector<std::pair<std::string, PrefValue>> entries() const;

  // Writing the value a key already holds changes nothing. Writing another type replaces it.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Changes with every change of an entry and is never the same for two stores (main thread):
  // while it reads as it did right after a write, the store still holds what was written.
  std::uint64_t changeStamp() const { return stamp_; }

  // Asks the writer to write now, without waiting (the app calls it at every scene load).
  void flushSoon();
  // Blocks until every write made so far is on disk; false when that failed or the store is
  // in memory only.
  bool flushNow();

  bool persistent() const { return !file_.empty(); }
  // False while the data directory cannot be written (error() then says which and why).
  bool writable() const;
  std::string error() const;
  const std::filesystem::path& file() const { return file_; }

  // For tests and tools: changes not yet on disk, and the number of completed file writes.
  bool dirty() const;
  std::uint64_t writeCount() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

  Map::const_iterator find(std::string_view key) const;
  Map::iterator find(std::string_view key);
  template <class T, class Store>
  void write(std::string_view key, const T& value, Store store);
  void markChanged();  // caller holds mu_
  void writerLoop();
  std::string encodeLocked() const;

  static std::uint64_t nextStamp();

  Map map_;  // written on the main thread under mu_, read by the writer under mu_
  std::uint64_t stamp_ = nextStamp();
  std::filesystem::path file_;
  std::chrono::milliseconds interval_{1000};

  mutable std::mutex mu_;
  std::condition_variable wake_;  // to the writer: dirty, flush request, stop
  std::condition_variable done_;  // from the writer: an attempt finished
  std::uint64_t version_ = 0;     // bumped by every change
  std::uint64_t written_ = 0;     // version that is on disk
  std::uint64_t failedVersion_ = 0;
  std::uint64_t writeCount_ = 0;
  bool flushRequested_ = false;
  bool stop_ = false;
  bool failing_ = false;
  std::string error_;
  std::thread writer_;
};

// The store the game uses. The app installs one per run; without one this is an in-memory store.
Prefs& prefs();
void setPrefs(Prefs* p);

}  // namespace gw
