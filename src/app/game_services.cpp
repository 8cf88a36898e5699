/*
 * Opens the preference store first and stops there if it is not writable; then it hands the store
 * to setPrefs, creates the physics world and applies the device overrides from the options.
 * finish() reports whether the last write worked. The destructor of Impl flushes again but drops
 * the result, so a caller that needs to know about a failure must call finish() before the object
 * goes.
 */
#include "app/game_services.h"

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_input.h"
#include "engine/persist/prefs.h"
#include "engine/physics/physics_world.h"
#include "platform/device.h"

namespace gw {
namespace {

// N in the window: offline, carrier, wifi, offline, ...
void cycleNetwork() {
  const Reachability now = Device::reachability();
  const Reachability next = now == Reachability::Wifi      ? Reachability::NotReachable
                            : now == Reachability::Carrier ? Reachability::Wifi
                                                           : Reachability::Carrier;
  Device::setReachability(next);
  logLine(std::string("window: network ") + reachabilityName(next));
}

}  // namespace

struct GameServices::Impl {
  std::unique_ptr<Prefs> store;
  std::unique_ptr<PhysicsWorld> physics;
  // The body runs before the members are destroyed, so setPrefs(nullptr) withdraws the pointer
  // while the store still exists.
  ~Impl() {
    PlayerInput::unbindAction(PlayerInput::kCycleNetwork);
    if (store) {
      store->flushNow();
      setPrefs(nullptr);
    }
  }
};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

bool GameServices::start(Engine& engine, const Options& o, std::string& error) {
  impl_->store = std::make_unique<Prefs>(o.dataDir);
  if (!impl_->store->writable()) {
    error = "cannot use the data directory " + o.dataDir.string() + ": " + impl_->store->error();
    return false;
  }
  setPrefs(impl_->store.get());
  Prefs* store = impl_->store.get();
  // The hook holds a raw pointer to the store, so the engine must load no scene once the services
  // are gone.
  engine.onSceneLoad([store] { store->flushSoon(); });
  impl_->physics = std::make_unique<PhysicsWorld>(engine);
  if (o.offline) Device::setReachability(Reachability::NotReachable);
  if (o.memoryMb) Device::setSystemMemoryMb(*o.memoryMb);
  PlayerInput::bindAction(PlayerInput::kCycleNetwork, cycleNetwork);
  return true;
}

bool GameServices::finish(std::string& error) {
  if (!impl_->store || impl_->store->flushNow()) return true;
  error = impl_->store->error();
  return false;
}

bool quitRequested() { return Device::quitRequested(); }

}  // namespace gw
