#pragma once
// Device services the game asks of the phone: network reachability, memory size, rendering
// quality, screen sleep, multi-touch, quitting, opening a web page and the share sheet.
// Class-wide; resetClassState() returns it all to a fresh run.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace gw {

enum class Reachability { NotReachable, Carrier, Wifi };

// "offline", "carrier", "wifi" (the script and settings words).
std::optional<Reachability> parseReachability(std::string_view word);
const char* reachabilityName(Reachability r);

class Device {
 public:
  // Safe to read from any thread (the ad networks poll it).
  static Reachability reachability();
  static void setReachability(Reachability r);
  static bool online() { return reachability() != Reachability::NotReachable; }

  // System memory in megabytes: the override if set, else the machine's.
  static int systemMemoryMb();
  static void setSystemMemoryMb(std::optional<int> overrideMb);
  // MemTotal of a meminfo file in megabytes; 0 if it cannot be read.
  static int readMemInfoMb(const std::string& path = "/proc/meminfo");

  // The local date and time; tests move it with an offset (any thread).
  static std::chrono::system_clock::time_point now();
  static void setClockOffset(std::chrono::seconds offset);

  static int qualityLevel();
  static void setQualityLevel(int level);
  // Mipmap levels dropped from every texture (0 = full resolution).
  static int textureLimit();
  static void setTextureLimit(int limit);
  static int pixelLightCount();
  static void setPixelLightCount(int count);

  // Screen sleep time-out in seconds, or kNeverSleep.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;  // the system's own setting (the start value)
  static int sleepTimeout();
  static void setSleepTimeout(int seconds);

  static bool multiTouch();
  static void setMultiTouch(bool enabled);

  // Asks the app loop to end after the current frame.
  static void quit();
  static bool quitRequested();

  // Opens an http or https page in the system browser; anything else is refused (false).
  static bool openUrl(std::string_view url);
  static bool isWebUrl(std::string_view url);
  // The plain-text share sheet: printed and logged on desktop, copied to the clipboard when
  // a display and a clipboard tool are there.
  static void share(const std::string& subject, const std::string& text);

  // Tests replace the program starter to see what would run.
  static void setSpawner(Spawner spawner);
};

}  // namespace gw
