/*
 * Keeps the device settings in one process-wide state and carries out the services that reach the
 * system: reading the memory size, opening a browser and copying shared text to the clipboard. The
 * settings are atomics, so their getters and setters take no lock; the spawner is a callable that
 * can't be one, so a mutex guards it. openUrl() and share() both start their programs through
 * spawn(), which prefers a spawner set by setSpawner() to the real one.
 */
#include "platform/device.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace gw {
namespace {

// Plain atomics rather than Shared<T>: other threads read them. A reset hook makes them
// class state all the same.
struct DeviceState {
  std::atomic<Reachability> reachability{Reachability::Wifi};
  std::atomic<int> memoryOverride{0};  // 0: none
  std::atomic<int> quality{2};
  std::atomic<int> textureLimit{0};
  std::atomic<int> pixelLights{4};
  std::atomic<int> sleepTimeout{Device::kSystemSleep};
  std::atomic<bool> multiTouch{true};
  std::atomic<bool> quit{false};
  std::atomic<long long> clockOffset{0};  // seconds
  std::mutex spawnerMutex;
  Spawner spawner;

  // The hook repeats the initial values above. A field added there needs its line here as well, or
  // its value outlives a reset.
  DeviceState() {
    detail::registerClassStateReset([this] {
      reachability = Reachability::Wifi;
      memoryOverride = 0;
      quality = 2;
      textureLimit = 0;
      pixelLights = 4;
      sleepTimeout = Device::kSystemSleep;
      multiTouch = true;
      quit = false;
      clockOffset = 0;
      std::lock_guard lock(spawnerMutex);
      spawner = nullptr;
    });
  }
};

// Built on first use, which is also when the reset hook is registered. The hook keeps a pointer to
// this object, so it must stay at one address, as a static local does.
DeviceState& state() {
  static DeviceState s;
  return s;
}

bool spawn(const SpawnRequest& r) {
  Spawner custom;
  {
    // Copied under the lock but called after it is released, so a slow spawner holds up no other
    // thread and one that calls setSpawner() can't deadlock.
    std::lock_guard lock(state().spawnerMutex);
    custom = state().spawner;
  }
  return custom ? custom(r) : spawnDetached(r);
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

std::optional<Reachability> parseReachability(std::string_view word) {
  if (word == "offline") return Reachability::NotReachable;
  if (word == "carrier") return Reachability::Carrier;
  if (word == "wifi") return Reachability::Wifi;
  return std::nullopt;
}

const char* reachabilityName(Reachability r) {
  switch (r) {
    case Reachability::NotReachable:
      return "offline";
    case Reachability::Carrier:
      return "carrier";
    case Reachability::Wifi:
      return "wifi";
  }
  return "?";
}

Reachability Device::reachability() { return state().reachability.load(); }
void Device::setReachability(Reachability r) {
  // exchange() swaps and returns the old value in one step, so when several threads set the same
  // new state, only one of them logs the change.
  if (state().reachability.exchange(r) != r)
    logLine(std::string("network reachability: ") + reachabilityName(r));
}

int Device::readMemInfoMb(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // rfind from position 0 can match only at the start of the line, so this is a prefix test.
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    // The figure is in kB and the stream skips the padding before it: 2097152 gives 2048.
    if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
    return 0;
  }
  return 0;
}

int Device::systemMemoryMb() {
  if (int o = state().memoryOverride.load(); o > 0) return o;
  // Read once, at the first call without an override, and kept until the process ends, even when
  // the result is 0. A class state reset doesn't read it again.
  static const int machine = readMemInfoMb();
  return machine;
}
void Device::setSystemMemoryMb(std::optional<int> overrideMb) {
  // An absent, zero or negative override is stored as 0, which systemMemoryMb() takes as none.
  state().memoryOverride = overrideMb && *overrideMb > 0 ? *overrideMb : 0;
}

std::chrono::system_clock::time_point Device::now() {
  return std::chrono::system_clock::now() + std::chrono::seconds(state().clockOffset.load());
}
void Device::setClockOffset(std::chrono::seconds offset) { state().clockOffset = offset.count(); }

int Device::qualityLevel() { return state().quality.load(); }
void Device::setQualityLevel(int level) { state().quality = level; }
int Device::textureLimit() { return state().textureLimit.load(); }
void Device::setTextureLimit(int limit) { state().textureLimit = limit < 0 ? 0 : limit; }
int Device::pixelLightCount() { return state().pixelLights.load(); }
void Device::setPixelLightCount(int count) { state().pixelLights = count < 0 ? 0 : count; }
int Device::sleepTimeout() { return state().sleepTimeout.load(); }
void Device::setSleepTimeout(int seconds) { state().sleepTimeout = seconds; }
bool Device::multiTouch() { return state().multiTouch.load(); }
void Device::setMultiTouch(bool enabled) { state().multiTouch = enabled; }
void Device::quit() {
  logLine("quit requested");
  state().quit = true;
}
bool Device::quitRequested() { return state().quit.load(); }

bool Device::isWebUrl(std::string_view url) {
  size_t schemeLen = startsWithNoCase(url, "https://")  ? 8
                     : startsWithNoCase(url, "http://") ? 7
                                                        : 0;
  if (schemeLen == 0 || url.size() == schemeLen) return false;
  // No spaces or control characters anywhere: the opener gets exactly what was checked.
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
    // unsigned, UTF-8 text passes.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool Device::openUrl(std::string_view url) {
  if (!isWebUrl(url)) {
    logLine("openUrl refused (only http and https pages open): " + std::string(url));
    return false;
  }
  std::string u(url);
  if (!spawn(SpawnRequest{{"xdg-open", u}, std::nullopt})) {
    logLine("openUrl: no browser opener available; url: " + u);
    return false;
  }
  logLine("openUrl: " + u);
  return true;
}

void Device::share(const std::string& subject, const std::string& text) {
  std::cout << "Share Via\n  subject: " << subject << "\n  text: " << text << std::endl;
  logLine("share: " + subject + " | " + text);
  // Without a display there is no clipboard to reach, so sharing ends with the printed and logged
  // text.
  if (!hasDisplay()) return;
  const char* w = std::getenv("WAYLAND_DISPLAY");
  bool wayland = w && *w;
  SpawnRequest req;
  req.input = text;
  if (wayland && programOnPath("wl-copy"))
    req.argv = {"wl-copy"};
  else if (programOnPath("xclip"))
    req.argv = {"xclip", "-selection", "clipboard"};
  else
    return;
  if (spawn(req)) logLine("share: text copied to the clipboard");
}

void Device::setSpawner(Spawner spawner) {
  std::lock_guard lock(state().spawnerMutex);
  state().spawner = std::move(spawner);
}

}  // namespace gw
