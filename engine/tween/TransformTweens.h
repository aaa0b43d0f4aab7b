#pragma once
// Tween shortcuts on transforms, each with the transform as its target (so Tweens::Kill(t),
// Complete(t) and IsTweening(t) find them, and they die with its object). Positions and
// rotations are world values unless the name says Local; punches and shakes work on local
// values. Snapping rounds positions to whole units as they are written.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,       // to Euler angles, each axis the short way (never more than 180° on an axis)
  Shortest,   // to the rotation of those angles along the shortest arc (spherical)
  Beyond360,  // Euler angles interpolated as given: 0 to 720 turns twice
};

struct PathOptions {
  enum class Kind { CatmullRom, Linear };
  Kind kind = Kind::CatmullRom;
  int resolution = 10;  // arc-length samples per segment
  // Look ahead this fraction of the path and turn to face it; negative: no turning.
  float lookAhead = -1.0f;
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the object's axis that should point along the path
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class TransformTweens {
 public:
  static Tween Move(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
  static Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform* t, float end, float duration, bool snapping = false);
  static Tween LocalMove(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
  static Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
  static Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
  static Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

  // To Euler angles (degrees) in the given mode.
  static Tween Rotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
  // To a rotation along the shortest arc.
  static Tween RotateQuaternion(Transform* t, const glm::quat& end, float duration);
  static Tween LocalRotateQuaternion(Transform* t, const glm::quat& end, float duration);

  static Tween Scale(Transform* t, const glm::vec3& end, float duration);
  static Tween Scale(Transform* t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
  static Tween ScaleX(Transform* t, float end, float duration);
  static Tween ScaleY(Transform* t, float end, float duration);
  static Tween ScaleZ(Transform* t, float end, float duration);

  // Out by `punch` and back, swinging round the start (vibrato: swings per second;
  // elasticity 0..1: how far a swing goes back past the start); ends exactly at the start.
  static Tween PunchScale(Transform* t, const glm::vec3& punch, float duration, float vibrato = 10.0f,
                          float elasticity = 1.0f);
  static Tween PunchPosition(Transform* t, const glm::vec3& punch, float duration, float vibrato = 10.0f,
                             float elasticity = 1.0f, bool snapping = false);
  // Euler degrees.
  static Tween PunchRotation(Transform* t, const glm::vec3& punch, float duration, float vibrato = 10.0f,
                             float elasticity = 1.0f);

  // Random shakes of up to `strength` per axis round the start; ends exactly at the start.
  static Tween ShakePosition(Transform* t, float duration, const glm::vec3& strength, float vibrato = 10.0f,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, const glm::vec3& strength, float vibrato = 10.0f,
                          float randomness = 90.0f, bool fadeOut = true);
  // Euler degrees.
  static Tween ShakeRotation(Transform* t, float duration, const glm::vec3& strength, float vibrato = 10.0f,
                             float randomness = 90.0f, bool fadeOut = true);

  // To `end` while hopping `jumps` times, each `power` high, in `duration` in all.
  static Tween Jump(Transform* t, const glm::vec3& end, float power, int jumps, float duration, bool snapping = false);
  static Tween LocalJump(Transform* t, const glm::vec3& end, float power, int jumps, float duration,
                         bool snapping = false);

  // Along a path from where it is through the waypoints (a first waypoint at the start is
  // the start), at constant speed; ends exactly at the last waypoint. With a look-ahead the
  // object turns to face along the path (world rotation for Path, local for LocalPath).
  static Tween Path(Transform* t, std::vector<glm::vec3> waypoints, float duration, const PathOptions& options = {});
  static Tween LocalPath(Transform* t, std::vector<glm::vec3> waypoints, float duration,
                         const PathOptions& options = {});
};

}  // namespace engine
