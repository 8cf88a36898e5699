#include "app/web_store_sync.h"

#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/persist/prefs.h"

namespace {
void (*g_ready)(bool) = nullptr;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void gw_web_storage_loaded(int ok) {
  if (!ok) gw::logError("browser storage: the saved progress could not be read; starting fresh");
  if (g_ready) g_ready(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void gw_web_store_copied(gw::WebStoreSync* sync, int ok) {
  sync->copied(ok != 0);
}

}  // extern "C"

namespace gw {

void WebStoreSync::mountAndLoad(const char* dir, void (*ready)(bool ok)) {
  g_ready = ready;
  // clang-format off
  EM_ASM({
    var dir = UTF8ToString($0);
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
      if (err) console.error('groundworks: browser storage', err);
      Module._gw_web_storage_loaded(err ? 0 : 1);
    });
  }, dir);
  // clang-format on
}

void WebStoreSync::poll(const Prefs& store) {
  std::uint64_t writes = store.writeCount();
  if (!copying_ && writes != attempted_) startCopy(writes);
}

void WebStoreSync::flush(Prefs& store) {
  store.flushNow();
  // Also retries a copy that failed; a copy already running may miss this write, and poll
  // starts the next one after it.
  if (!copying_ && store.writeCount() != copied_) startCopy(store.writeCount());
}

void WebStoreSync::startCopy(std::uint64_t writes) {
  copying_ = true;
  attempted_ = writes;
  // clang-format off
  EM_ASM({
    var self = $0;
    FS.syncfs(false, function(err) {
      if (err) console.error('groundworks: browser storage', err);
      Module._gw_web_store_copied(self, err ? 0 : 1);
    });
  }, this);
  // clang-format on
}

void WebStoreSync::copied(bool ok) {
  copying_ = false;
  if (ok) {
    copied_ = attempted_;
    reportedFailure_ = false;
    return;
  }
  // Retried after the next write; said once, not on every frame.
  if (!reportedFailure_) logError("browser storage: the progress could not be saved");
  reportedFailure_ = true;
}

}  // namespace gw
