#pragma once
// Road traffic around a player: cars taken from a pool drive along lanes (each lane an object
// whose children are its waypoints, in order), stop at red and yellow lights at junctions and
// behind the car ahead. Cars are added within addDistance of the player, up to the target
// density, and go back to the pool beyond removeDistance. Nothing moves until startTraffic().
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class TrafficSystem : public Component {
 public:
  enum class Light { Green, Yellow, Red };

  int vehicleCount = 8;   // target density at start
  ObjectRefs pool;        // the cars; parked (inactive) while not driving
  ObjectRefs lanes;       // each lane's children are its waypoints
  bool loopLanes = true;  // a lane's last waypoint leads back to its first
  ObjectRefs junctions;
  float junctionRadius = 6;
  float addDistance = 120;
  float removeDistance = 160;
  float minSpawnDistance = 25;  // never pop a car in right next to the player
  float greenLightTime = 8;
  float yellowLightTime = 2;
  float carSpeed = 8;
  float carAcceleration = 4;
  float carBraking = 12;
  float followGap = 7;     // stop this far behind the car ahead
  float stopDistance = 8;  // how far before a junction a car waits for green
  ObjectRef player;
  bool autoStart = false;  // start at scene start (the game usually decides)

  static void describe(TypeBuilder& t);

  void startTraffic();
  void stopTraffic();
  bool running() const { return running_; }
  // Sends every traffic car within the radius back to the pool; no car is added there for a
  // moment so the area stays clear (respawns use it).
  void clearTrafficInArea(Vec3 centre, float radius);
  void clearAroundPlayer(float radius);
  // Cars kept around the player from now on (at most the pool size); extra cars leave at once,
  // the farthest first.
  void setTargetDensity(int n);
  int targetDensity() const { return density_; }
  int activeCount() const;
  void setPlayer(SceneObject* p) { player = p ? p->ref() : ObjectRef(); }

  // The light for traffic heading along `dir` (north-south and east-west alternate).
  Light lightFor(Vec3 dir) const;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  struct Car {
    ObjectRef object;
    bool driving = false;
    int lane = 0;
    int next = 0;  // waypoint index the car heads for
    float speed = 0;
    Vec3 at;  // world position, read once a frame and again when it moves
    // The last turn made while driving: for `heading`, set under a parent turned `parentTurn`,
    // which left the car's own rotation at `localTurn`.
    bool turned = false;
    Vec3 heading;
    Quat turn, parentTurn, localTurn;
  };
  struct Hold {
    Vec3 centre;
    float radius;
    double until;
  };
  static void check(const TrafficSystem& t);
  Vec3 centre() const;
  void buildLanes();
  void syncPool();
  void park(Car& c);
  void removeFar(Vec3 centre);
  void addNear(Vec3 centre);
  bool spawnAt(Car& c, int lane, int wp, Vec3 centre);
  void drive(Car& c, float dt);
  void turn(Car& c, SceneObject& o, Vec3 dir);
  Light lightFor(bool eastWest) const;
  bool blocked(const Car& c, Vec3 pos, Vec3 dir) const;
  bool held(Vec3 p) const;

  std::vector<std::vector<Vec3>> paths_;
  std::vector<Car> cars_;
  std::vector<Hold> holds_;
  std::vector<Vec3> junctionsAt_;  // this frame's junction positions
  std::array<Light, 2> lightsNow_{};  // this frame's lights: north-south, east-west
  int requested_ = 0;
  int density_ = 0;
  bool running_ = false;
  double startTime_ = 0;
  size_t spawnCursor_ = 0;
};

}  // namespace gw
