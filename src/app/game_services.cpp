#include "app/game_services.h"

#include "app/options.h"
#include "engine/core/engine.h"

namespace gw {

struct GameServices::Impl {};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

bool GameServices::start(Engine&, const Options&, std::string&) { return true; }

bool quitRequested() { return false; }

}  // namespace gw
