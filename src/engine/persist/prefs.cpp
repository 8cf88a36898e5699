/*
 * Keeps preferences in memory and saves them from a background thread. Setters change map_ and
 * raise version_ under mu_; writerLoop() encodes the map under the same lock, writes the file
 * without it, and then records the saved version in written_. The two differ while changes are
 * unsaved. A default-constructed store has no thread, so it never saves and its setters take no
 * lock.
 */
#include "engine/persist/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/same_bits.h"
#include "engine/persist/prefs_file.h"

namespace gw {
namespace fs = std::filesystem;

namespace {

// Not owned; a store that is destroyed while current takes itself out.
Prefs* g_current = nullptr;

// The type counts as well as the value: a stored float 1 does not hold the int 1, so setting it
// replaces the entry.
bool holds(const PrefValue& v, std::int32_t i) {
  const auto* p = std::get_if<std::int32_t>(&v);
  return p && *p == i;
}
bool holds(const PrefValue& v, float f) {
  const auto* p = std::get_if<float>(&v);
  return p && sameBits(*p, f);  // bitwise, so a stored NaN is "the same" and -0 is not 0
}
bool holds(const PrefValue& v, std::string_view s) {
  const auto* p = std::get_if<std::string>(&v);
  return p && *p == s;
}

// Checks up front that the directory takes files, so the app can report it before play.
bool probeDirectory(const fs::path& dir, std::string& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    err = "data directory '" + dir.string() + "' cannot be created: " + ec.message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    err = "data directory '" + dir.string() + "' is not a directory";
    return false;
  }
  fs::path probe = dir / ".prefs-probe";
  // Creating a file is the real test, since permission bits alone would not show a read-only
  // mount.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = "data directory '" + dir.string() + "' is not writable: " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  fs::remove(probe, ec);
  return true;
}

}  // namespace

std::uint64_t Prefs::nextStamp() {
  // One count for every store of the process, so a new store never shows an old one's stamp.
  static std::atomic<std::uint64_t> last{0};
  // Relaxed order is enough, as the stamps need to be distinct and order no other memory.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Prefs::Prefs() = default;

Prefs::Prefs(fs::path dir, Options options) : interval_(options.flushInterval) {
  file_ = dir / std::string(kFileName);
  std::string err;
  // A failed probe does not end construction: the file is still loaded and the writer still
  // started, so saving can recover. With failing_ set here, the writer does not log the same
  // streak again.
  if (!probeDirectory(dir, err)) {
    error_ = err;
    failing_ = true;
    logError("prefs: " + err);
  }
  std::vector<std::pair<std::string, PrefValue>> entries;
  auto source = prefs_file::load(file_, entries);
  for (auto& [k, v] : entries) map_.insert_or_assign(std::move(k), std::move(v));
  if (source == prefs_file::LoadSource::Backup) version_ = 1;  // rewrite the main file soon
  // Started last, because the lines above fill map_ and version_ without the lock.
  writer_ = std::thread([this] { writerLoop(); });
}

Prefs::~Prefs() {
  if (g_current == this) g_current = nullptr;
  if (!writer_.joinable()) return;
  {
    // Set under the lock, so the writer cannot test its condition, miss the change and then sleep
    // through the notification.
    std::lock_guard lk(mu_);
    stop_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

Prefs::Map::const_iterator Prefs::find(std::string_view key) const {
#if defined(__cpp_lib_generic_unordered_lookup)
  return map_.find(key);
#else
  // Without lookup by string_view in the library, each search builds a temporary string.
  return map_.find(std::string(key));
#endif
}

Prefs::Map::iterator Prefs::find(std::string_view key) {
#if defined(__cpp_lib_generic_unordered_lookup)
  return map_.find(key);
#else
  return map_.find(std::string(key));
#endif
}

int Prefs::getInt(std::string_view key, int def) const {
  auto it = find(key);
  if (it == map_.end()) return def;
  // No conversion between types: a key stored as a float or string gives the default here. The
  // other getters do likewise.
  const auto* p = std::get_if<std::int32_t>(&it->second);
  return p ? *p : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  auto it = find(key);
  if (it == map_.end()) return def;
  const auto* p = std::get_if<float>(&it->second);
  return p ? *p : def;
}

std::string Prefs::getString(std::string_view key, std::string def) const {
  auto it = find(key);
  if (it == map_.end()) return def;
  const auto* p = std::get_if<std::string>(&it->second);
  return p ? *p : def;
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != map_.end(); }

std::vector<std::pair<std::string, PrefValue>> Prefs::entries() const {
  // The map is only written on this (the main) thread: reading it needs no lock.
  std::vector<std::pair<std::string, PrefValue>> out(map_.begin(), map_.end());
  // The map has no order of its own; sorting makes the result repeatable.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// Stores a value through `store`, which edits the slot in place under the lock. An equal value of
// the same type returns early, so it causes no new version, stamp or disk write.
template <class T, class Store>
void Prefs::write(std::string_view key, const T& value, Store store) {
  auto it = find(key);
  if (it != map_.end() && holds(it->second, value)) return;
  bool wake = false;
  {
    // The lock only orders this change against the writer's snapshot; it is never contended
    // for longer than one encoding of the store.
    std::unique_lock lk(mu_, std::defer_lock);
    if (writer_.joinable()) lk.lock();
    if (it != map_.end()) {
      store(it->second);
    } else {
      store(map_.emplace(std::string(key), PrefValue{}).first->second);
    }
    // A wake-up is needed just on the step from saved to unsaved. If changes were already pending,
    // the writer is busy or waiting for its time and will find the higher version by itself.
    wake = version_ == written_;
    ++version_;
  }
  stamp_ = nextStamp();
  if (wake && writer_.joinable()) wake_.notify_one();
}

void Prefs::setInt(std::string_view key, int value) {
  std::int32_t v = value;
  write(key, v, [v](PrefValue& slot) { slot = v; });
}

void Prefs::setFloat(std::string_view key, float value) {
  write(key, value, [value](PrefValue& slot) { slot = value; });
}

void Prefs::setString(std::string_view key, std::string_view value) {
  write(key, value, [value](PrefValue& slot) {
    if (auto* s = std::get_if<std::string>(&slot)) {
      s->assign(value);  // reuses the old buffer
    } else {
      slot = std::string(value);
    }
  });
}

// Cuts the interval short without waiting for the result.
void Prefs::flushSoon() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lk(mu_);
    if (version_ == written_) return;
    flushRequested_ = true;
  }
  wake_.notify_one();
}

bool Prefs::flushNow() {
  if (!writer_.joinable()) return false;
  std::unique_lock lk(mu_);
  std::uint64_t target = version_;
  if (written_ >= target) return true;
  flushRequested_ = true;
  // Forgets an earlier failure, which would end the wait at once: if version 7 failed before and
  // is still current, failedVersion_ 7 would already meet the target 7. Clearing it makes the call
  // wait for a fresh attempt.
  failedVersion_ = 0;
  wake_.notify_one();
  // A write of an older version may finish first; the wait then goes on, and the request still set
  // makes the next write follow without delay.
  done_.wait(lk, [&] { return written_ >= target || failedVersion_ >= target; });
  return written_ >= target;
}

bool Prefs::writable() const {
  if (!persistent()) return false;
  std::lock_guard lk(mu_);
  return !failing_;
}

std::string Prefs::error() const {
  std::lock_guard lk(mu_);
  return error_;
}

bool Prefs::dirty() const {
  std::lock_guard lk(mu_);
  return version_ != written_;
}

std::uint64_t Prefs::writeCount() const {
  std::lock_guard lk(mu_);
  return writeCount_;
}

// The caller holds mu_, so the entries and the count given to finish() belong to one state.
std::string Prefs::encodeLocked() const {
  std::string out;
  out.reserve(64 + map_.size() * 40);
  prefs_format::begin(out);
  for (const auto& [k, v] : map_) prefs_format::append(out, k, v);
  prefs_format::finish(out, map_.size());
  return out;
}

void Prefs::writerLoop() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lk(mu_);
  Clock::time_point lastAttempt{};  // long ago: the first change is written at once
  for (;;) {
    bool pending = version_ != written_;
    // Looks for unsaved changes before stop_, so that changes made just before shutdown still get
    // a write attempt.
    if (!pending) {
      if (stop_) return;
      flushRequested_ = false;
      wake_.wait(lk, [&] { return stop_ || flushRequested_ || version_ != written_; });
      continue;
    }
    if (!stop_ && !flushRequested_) {
      auto due = lastAttempt + interval_;
      if (Clock::now() < due) {
        // Later changes do not end this wait, so they gather into one write. With an interval of 2
        // seconds, a change 0.5 seconds after the last attempt waits another 1.5.
        wake_.wait_until(lk, due, [&] { return stop_ || flushRequested_; });
        continue;
      }
    }
    flushRequested_ = false;
    // Taken together with the data. A change made during the write raises version_ beyond this
    // number and is picked up on the next pass.
    std::uint64_t version = version_;
    std::string data = encodeLocked();
    // Released for the slow part, so setters do not wait for the disk.
    lk.unlock();
    std::string err;
    bool ok = prefs_file::writeAtomically(file_, data, err);
    lk.lock();
    // Failed attempts count too, which spaces retries by the interval.
    lastAttempt = Clock::now();
    if (ok) {
      written_ = version;
      ++writeCount_;
      if (failing_) logLine("prefs: writing '" + file_.string() + "' works again");
      failing_ = false;
      error_.clear();
    } else {
      failedVersion_ = version;
      if (!failing_) logError("prefs: " + err);  // once per failing streak, not every second
      failing_ = true;
      error_ = err;
    }
    // Sent after failure as well, or flushNow() would wait on.
    done_.notify_all();
    if (stop_ && !ok) return;  // shutting down: do not retry forever
  }
}

Prefs& prefs() {
  if (g_current) return *g_current;
  static Prefs memoryOnly;
  return memoryOnly;
}

// The caller keeps ownership; null brings back the memory-only store.
void setPrefs(Prefs* p) { g_current = p; }

}  // namespace gw
