#pragma once
// Keeps the store's folder in the browser's persistent storage (IndexedDB through the file
// system layer). The store itself works as on the desktop: memory first, its writer thread
// replacing the file atomically in the in-memory file system. After each completed write the
// folder is copied to IndexedDB in one transaction, so the copy there is always a whole store
// (the last good file and its backup), never one caught half-written.
#include <cstdint>

namespace gw {

class Prefs;

class WebStoreSync {
 public:
  // Mounts the folder on IndexedDB and reads what the last visit left there; `ready(ok)` is
  // called once that is done (the store must not be opened before).
  static void mountAndLoad(const char* dir, void (*ready)(bool ok));

  // Every frame: a write finished since the last copy attempt, and no copy running: copy now.
  // A failed copy is retried after the next write or flush, not on every frame.
  void poll(const Prefs& store);
  // The page is being hidden or closed: write the store now and copy it at once.
  void flush(Prefs& store);

  std::uint64_t copiedWrites() const { return copied_; }
  bool copying() const { return copying_; }

  // From the copy's completion callback.
  void copied(bool ok);

 private:
  void startCopy(std::uint64_t writes);

  bool copying_ = false;
  bool reportedFailure_ = false;
  std::uint64_t attempted_ = 0;  // store writes covered by the running or last copy
  std::uint64_t copied_ = 0;     // store writes that are in IndexedDB
};

}  // namespace gw
