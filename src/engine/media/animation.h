#pragma once
// Named clips that play on game time; state only (which clip, how far), the scene's motion is
// not keyed here.
//
//   { "type": "Animation", "defaultClip": "Open", "playAutomatically": false,
//     "clips": [ {"name": "Open", "length": 1.5}, {"name": "Idle", "length": 2, "loop": true} ] }
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace gw {

class TypeBuilder;

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  bool operator==(const AnimationClip&) const = default;
};

template <>
struct FieldCodec<AnimationClip> : ValueCodec {
  static const char* typeName() { return "clip"; }
  static void load(AnimationClip& out, const JsonValue& j, LoadContext&);
  static Value read(const AnimationClip& c) { return c.name; }
  static SceneObject* objectAt(const AnimationClip&, size_t) { return nullptr; }
};

class Animation : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::vector<AnimationClip> clips;
  std::string defaultClip;
  bool playAutomatically = true;

  // Plays the named clip from its start; an unknown name is logged and changes nothing.
  bool play(const std::string& name);
  void play();  // the default clip
  void stop();
  bool isPlaying() const;
  bool isPlaying(const std::string& name) const;
  const AnimationClip* clip(const std::string& name) const;
  // The clip playing, or last played; empty before any.
  const std::string& currentClip() const { return current_; }
  // 0..1 through the current clip (a looping clip wraps).
  float normalizedTime() const;
  float time() const { return time_; }

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  void playOp(std::string name) { play(name); }
  std::string current_;
  float time_ = 0;
  float length_ = 0;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace gw
