// The browser build's entry point: the store's folder is loaded from IndexedDB first (that is
// asynchronous), then the game starts and runs on the page's animation frames.
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/web_player.h"
#include "app/web_store_sync.h"

namespace {

void frame(void* player) { static_cast<gw::WebPlayer*>(player)->frame(); }

void showError(const std::string& message) {
  std::cerr << "groundworks: " << message << "\n";
  EM_ASM(
      {
        if (Module.gwFailed) Module.gwFailed(UTF8ToString($0));
      },
      message.c_str());
}

void start(bool) {
  // Lives as long as the page.
  auto* player = new gw::WebPlayer;
  std::string error;
  if (!player->start(error)) {
    showError(error);
    delete player;
    return;
  }
  emscripten_set_main_loop_arg(frame, player, 0, EM_FALSE);
}

}  // namespace

int main() {
  gw::WebStoreSync::mountAndLoad(gw::WebPlayer::kDataDir, start);
  return 0;
}
