/*
 * Builds the scene's dogs from simple solids and wires up the components that drive them. Farm
 * dogs and the herding dog are registered as templates that fill a given root object, while the
 * cave, its anchor points and the island dogs are created at once under scene.world. The three
 * kinds share the body made by DogBody, and the farm and island dogs share one animator controller
 * per kind. BuildCave and BuildIslandDogs each register the templates first, and both need
 * scene.world and scene.isoRef to be set before they run.
 */
#include "game/scenes/DogsScene.h"

#include <array>
#include <tuple>
#include <memory>
#include <string>

#include "engine/ai/Behavior.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "game/farm/DogController.h"
#include "game/farm/DogSpeedCalculator.h"
#include "game/farm/DogState.h"
#include "game/farm/DogTap.h"
#include "game/farm/DragonBehaviorHandler.h"
#include "game/farm/DragonStateController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"
#include "game/farm/LittleDragonPositions.h"
#include "game/farm/LittleDragonTap.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/scenes/FarmScene.h"

namespace dogs_scene {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;
using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

const Color kCaveStone(0.50f, 0.48f, 0.46f, 1.0f);
const Color kCaveMouth(0.12f, 0.10f, 0.10f, 1.0f);
const Color kBeagle(0.80f, 0.56f, 0.30f, 1.0f);
const Color kBeagleWhite(0.96f, 0.94f, 0.90f, 1.0f);
const Color kDark(0.15f, 0.12f, 0.10f, 1.0f);

// One coat per order, so every farm dog looks its own.
Color Coat(int order) {
  static const std::array<Color, kDogCount> coats = {
      Color(0.78f, 0.30f, 0.22f, 1), Color(0.25f, 0.55f, 0.80f, 1), Color(0.30f, 0.65f, 0.30f, 1),
      Color(0.85f, 0.70f, 0.20f, 1), Color(0.55f, 0.35f, 0.70f, 1), Color(0.90f, 0.50f, 0.15f, 1),
      Color(0.20f, 0.60f, 0.60f, 1), Color(0.85f, 0.40f, 0.60f, 1), Color(0.45f, 0.45f, 0.45f, 1),
      Color(0.60f, 0.40f, 0.20f, 1), Color(0.15f, 0.35f, 0.60f, 1), Color(0.70f, 0.80f, 0.30f, 1),
      Color(0.95f, 0.85f, 0.65f, 1), Color(0.55f, 0.80f, 0.90f, 1), Color(0.35f, 0.20f, 0.40f, 1),
      Color(0.95f, 0.30f, 0.35f, 1), Color(0.25f, 0.40f, 0.25f, 1), Color(0.75f, 0.65f, 0.90f, 1),
      Color(0.40f, 0.25f, 0.15f, 1), Color(0.92f, 0.92f, 0.95f, 1)};
  // Orders count from 1 and the array from 0: order 1 takes entry 0, order 20 entry 19, and 21
  // wraps back to entry 0. The order must be at least 1, since 0 would give a remainder of -1,
  // which the cast turns into a huge index.
  return coats[std::size_t((order - 1) % kDogCount)];
}

AnimatorCondition Equals(const char* parameter, int value) {
  return {AnimatorCondition::Mode::Equals, parameter, float(value)};
}

// The farm dog's animator: a state (a clip) for every value its parameters take. The tap
// reactions win over the state clips while "dragonTap" is set.
std::shared_ptr<const engine::AnimatorController> FarmDogAnimator() {
  static std::shared_ptr<engine::AnimatorController> made;
  if (made) return made;
  auto c = std::make_shared<engine::AnimatorController>();
  using L = LittleDragonController;
  for (const char* p : {L::kStateParameter, L::kIdleParameter, L::kTapParameter, L::kWalkEmotionParameter, L::kFlyEmotionParameter})
    c->AddParameter(p, AnimatorParameterType::Int);
  c->AddParameter(L::kStateParameter, AnimatorParameterType::Int, float(L::kAnimRest));
  // Adds a state and a transition that can enter it from any state, so no pair of states needs a
  // link of its own. The conditions alone then decide what plays, so two entries should not match
  // the same parameter values.
  auto add = [&](const char* name, float length, bool loop, std::vector<AnimatorCondition> when) {
    c->AddState(name, length, loop);
    c->AddAnyStateTransition(AnimatorTransition{name, std::move(when), std::nullopt, false});
  };
  // Tap 2 stands alone, but taps 1 and 3 also need their emotion. Tap 1 with walk emotion 2 enters
  // WalkTap2; tap 1 with walk emotion 0 matches nothing, so the emotion has to be set along with
  // the tap.
  add("IdleTap", 1.5f, false, {Equals(L::kTapParameter, 2)});
  add("WalkTap1", 1.5f, false, {Equals(L::kTapParameter, 1), Equals(L::kWalkEmotionParameter, 1)});
  add("WalkTap2", 1.5f, false, {Equals(L::kTapParameter, 1), Equals(L::kWalkEmotionParameter, 2)});
  add("FlyTap", 1.0f, false, {Equals(L::kTapParameter, 3), Equals(L::kFlyEmotionParameter, 3)});
  const std::pair<const char*, int> states[] = {{"Rest", L::kAnimRest}, {"Walk", L::kAnimWalk},   {"Fly", L::kAnimFly},
                                                {"Sleep", L::kAnimSleep}, {"TakeOff", L::kAnimTakeOff},
                                                {"WalkHome", L::kAnimWalkHome}};
  // Without the demand for tap 0, a dog tapped while walking would match Walk and a tap state at
  // once.
  for (const auto& [name, value] : states) add(name, 1.0f, true, {Equals(L::kTapParameter, 0), Equals(L::kStateParameter, value)});
  // Idle is missing from the list above because it splits by variant: state kAnimIdle with idle
  // value 1 enters Idle1. An idle value outside 0 to 2 matches none of the three.
  for (int variant = 0; variant < 3; ++variant) {
    static const char* names[] = {"Idle0", "Idle1", "Idle2"};
    add(names[variant], 2.0f, true,
        {Equals(L::kTapParameter, 0), Equals(L::kStateParameter, L::kAnimIdle), Equals(L::kIdleParameter, variant)});
  }
  c->SetDefaultState("Rest");
  made = c;
  return made;
}

// A little winged dog facing +z, about a unit and a half long.
void DogBody(Transform* t, Color coat, float size) {
  // The scale goes on this child, not on the root, so a collider on the root keeps its own size.
  // Keep the name: the herding dog's clips find the part they move by the path "Model".
  GameObject* body = FarmScene::Empty("Model", t);
  body->transform()->SetLocalScale(glm::vec3(size));
  Transform* m = body->transform();
  FarmScene::Solid("Body", m, {0.0f, 0.55f, 0.0f}, {0.6f, 0.5f, 1.1f}, coat);
  FarmScene::Solid("Head", m, {0.0f, 0.95f, 0.65f}, {0.5f, 0.45f, 0.5f}, coat, ShapeKind::Sphere);
  FarmScene::Solid("Snout", m, {0.0f, 0.88f, 0.95f}, {0.22f, 0.2f, 0.25f}, kBeagleWhite);
  FarmScene::Solid("Nose", m, {0.0f, 0.92f, 1.08f}, glm::vec3(0.08f), kDark, ShapeKind::Sphere);
  // Mirrors the paired parts across x, with -1 for left and 1 for right. The inner loop adds a
  // back and a front leg per side, four in total, centred at half their height of 0.3 so that the
  // feet meet y 0.
  for (float side : {-1.0f, 1.0f}) {
    FarmScene::Solid(side < 0 ? "LeftEar" : "RightEar", m, {0.22f * side, 1.0f, 0.6f}, {0.08f, 0.35f, 0.2f}, kDark);
    FarmScene::Solid(side < 0 ? "LeftWing" : "RightWing", m, {0.55f * side, 0.85f, -0.05f}, {0.7f, 0.05f, 0.45f},
                     coat * 0.8f);
    for (float end : {-0.4f, 0.4f})
      FarmScene::Solid("Leg", m, {0.2f * side, 0.15f, end}, {0.14f, 0.3f, 0.14f}, coat);
  }
  FarmScene::Solid("Tail", m, {0.0f, 0.75f, -0.65f}, {0.1f, 0.1f, 0.4f}, kBeagleWhite);
}

void BuildFarmDog(GameObject& root, int order) {
  Transform* t = root.transform();
  // Later orders are slightly bigger: order 1 has size 1.0 and order 20 has 1 + 0.015 * 19 =
  // 1.285. The collider below does not grow with them.
  DogBody(t, Coat(order), 1.0f + 0.015f * float(order - 1));
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(FarmDogAnimator());
  auto* dog = root.AddComponent<LittleDragonController>();
  dog->dragonAnimator = animator;
  dog->dragon = t;
  // A generous ball: the dog is small and often on the move.
  auto* collider = root.AddComponent<engine::SphereCollider>();
  collider->center = {0.0f, 0.7f, 0.0f};
  collider->radius = 1.1f;
  auto* tap = root.AddComponent<LittleDragonTap>();
  tap->objectType = IsoObject::None;
  tap->littleDragonController = dog;
}

// --- The herding dog --------------------------------------------------------------------

std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, float length, bool loop, float bob) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  engine::AnimationTrack track;
  // The track moves the child and leaves the root alone, because the root's position belongs to
  // the NavMeshAgent.
  track.path = "Model";
  track.property = engine::AnimationTrack::Property::LocalPosition;
  // The body rises to bob at half the length and returns to zero. Equal first and last keys let a
  // looping clip restart without a jump. The run clip, 0.4 long with a bob of 0.12, peaks at 0.2.
  track.keys = {{0.0f, glm::vec3(0.0f)}, {length * 0.5f, {0.0f, bob, 0.0f}}, {length, glm::vec3(0.0f)}};
  clip->tracks.push_back(std::move(track));
  return clip;
}

void BuildHerdingDog(GameObject& root) {
  Transform* t = root.transform();
  DogBody(t, kBeagle, 0.9f);
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->stoppingDistance = 0.3f;
  agent->speed = DogController::GetSpeed(DogState::Wander);
  auto* clips = root.AddComponent<engine::Animation>();
  using D = DogController;
  for (const auto& [name, length, loop, bob] :
       {std::tuple{D::kIdleClip, 2.0f, true, 0.03f}, std::tuple{D::kSleepClip, 3.0f, true, 0.01f},
        std::tuple{D::kWalkClip, 0.8f, true, 0.06f}, std::tuple{D::kRunClip, 0.4f, true, 0.12f},
        std::tuple{D::kEatClip, 1.0f, true, 0.04f}, std::tuple{D::kBarkClip, 0.7f, false, 0.1f},
        std::tuple{D::kSniffClip, 1.5f, true, 0.02f}})
    clips->AddClip(Clip(name, length, loop, bob));
  auto* speed = root.AddComponent<DogSpeedCalculator>();
  // One behaviour per state, switched on one at a time by the dog; those that go somewhere
  // steer the agent with a seek task.
  for (DogState s : {DogState::Idle, DogState::Wander, DogState::TailChase, DogState::Sleeping, DogState::BackToHome,
                     DogState::SheepChase, DogState::EatFood}) {
    auto* behavior = root.AddComponent<engine::Behavior>();
    // The controller's fields set below include no behaviours, so the name is what tells one from
    // another. It joins DogStateName and this suffix; a change to either changes the name.
    behavior->behaviorName = std::string(DogStateName(s)) + " Behavior";
    if (s == DogState::TailChase || s == DogState::BackToHome || s == DogState::SheepChase || s == DogState::EatFood)
      behavior->AddSeekTask();
    behavior->SetEnabled(false);
  }
  auto* collider = root.AddComponent<engine::SphereCollider>();
  collider->center = {0.0f, 0.6f, 0.0f};
  collider->radius = 1.0f;
  // Comes after the clips, the speed calculator and the agent because it is handed pointers to
  // them; DogTap comes last because it is handed this controller.
  auto* dog = root.AddComponent<DogController>();
  dog->dogObject = &root;
  dog->anim = clips;
  dog->dogSpeedCalculator = speed;
  dog->navMeshAgent = agent;
  root.AddComponent<DogTap>()->dogController = dog;
}

// --- The island dogs --------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> IslandDogAnimator() {
  static std::shared_ptr<engine::AnimatorController> made;
  if (made) return made;
  auto c = std::make_shared<engine::AnimatorController>();
  const char* state = DragonBehaviorHandler::kStateParameter;
  const char* idle = DragonBehaviorHandler::kIdleParameter;
  // Both parameters start at -1, which matches Rest, so a new dog rests until its state is
  // changed.
  c->AddParameter(state, AnimatorParameterType::Int, -1.0f);
  c->AddParameter(idle, AnimatorParameterType::Int, -1.0f);
  auto add = [&](const char* name, std::vector<AnimatorCondition> when) {
    c->AddState(name, 1.0f, true);
    c->AddAnyStateTransition(AnimatorTransition{name, std::move(when), std::nullopt, false});
  };
  add("Rest", {Equals(state, -1)});
  // State 0 is divided by the idle value: idle 1 enters Search. With idle still at -1 nothing
  // matches, so the idle value has to be set along with state 0. States without an entry here,
  // such as 2, match nothing either.
  add("Yaw", {Equals(state, 0), Equals(idle, 0)});
  add("Search", {Equals(state, 0), Equals(idle, 1)});
  add("Smell", {Equals(state, 0), Equals(idle, 2)});
  add("Walk", {Equals(state, 1)});
  add("Fly", {Equals(state, 3)});
  add("TakeOff", {Equals(state, 7)});
  c->SetDefaultState("Rest");
  made = c;
  return made;
}

}  // namespace

std::string FarmDogTemplate(int order) { return "FarmDogs/Dog" + std::to_string(order); }

void RegisterDogTemplates() {
  // The order is captured by value because the builder can run after the loop variable is gone.
  for (int order = 1; order <= kDogCount; ++order)
    engine::Templates::Register(FarmDogTemplate(order), [order](GameObject& root) { BuildFarmDog(root, order); });
  engine::Templates::Register(kHerdingDogTemplate, BuildHerdingDog);
}

LittleDragonCaveController* BuildCave(FarmScene& scene) {
  RegisterDogTemplates();
  GameObject* caveObject = FarmScene::Empty(kCaveName, scene.world, kCavePosition);
  Transform* c = caveObject->transform();
  // The mound faces +z, towards the lanes: the dog comes out of its mouth.
  FarmScene::Solid("Mound", c, {0.0f, 1.5f, -0.5f}, {5.0f, 3.0f, 4.0f}, kCaveStone, ShapeKind::Sphere);
  FarmScene::Solid("Mouth", c, {0.0f, 0.8f, 1.45f}, {1.8f, 1.6f, 0.1f}, kCaveMouth);
  auto* cave = caveObject->AddComponent<LittleDragonCaveController>();
  // The list is in order, so entry 0 names the template of order 1 and entry 19 that of order 20.
  for (int order = 1; order <= kDogCount; ++order) cave->dragonTemplates.push_back(FarmDogTemplate(order));
  cave->dragonContainer = FarmScene::Empty("DogContainer", c)->transform();

  // The anchors hang on an object of their own at the cave's position, so the offsets below are
  // measured from the cave although they are not its children.
  GameObject* anchors = FarmScene::Empty(LittleDragonController::kPositionsObject, scene.world, kCavePosition);
  Transform* a = anchors->transform();
  auto* positions = anchors->AddComponent<LittleDragonPositions>();
  Transform* inside = FarmScene::Empty("DragonCave", a, {0.0f, 0.0f, 0.0f})->transform();
  inside->SetLocalRotation(engine::Rotation::Identity());  // facing the cave front
  positions->dragonCave = inside;
  positions->caveDoorPosition = FarmScene::Empty("CaveDoor", a, {0.0f, 0.0f, 2.5f})->transform();
  positions->caveFront = FarmScene::Empty("CaveFront", a, {0.0f, 0.0f, 5.0f})->transform();
  // The chase centre that follows is written in scene.world's coordinates, so the cave's position
  // is taken off: (325, 2, 2) less (300, 0, -32) gives the local offset (25, 2, 34). Changing
  // kCavePosition therefore moves the other anchors but not that one.
  positions->flyCenterPosition = FarmScene::Empty("FlyCenter", a, {0.0f, 9.0f, 14.0f})->transform();
  // The chase keeps to a circle round the factory's end of the lanes, where sheep set off.
  positions->dragonChaseDelverCenterPosition =
      FarmScene::Empty("ChaseCenter", a, glm::vec3(325.0f, 2.0f, 2.0f) - kCavePosition)->transform();
  // Ordered outwards from the cave door (7 to 23 units from the cave).
  const glm::vec3 areas[] = {{2.0f, 0.0f, 7.0f}, {-6.0f, 0.0f, 12.0f}, {6.0f, 0.0f, 16.0f}, {-4.0f, 0.0f, 22.0f}};
  int n = 0;
  for (const glm::vec3& at : areas)
    positions->walkCenterPosition.emplace_back(FarmScene::Empty(("WalkArea" + std::to_string(n++)).c_str(), a, at)->transform());
  scene.isoRef->littleDragonCaveController = cave;
  return cave;
}

DragonStateController* BuildIslandDogs(FarmScene& scene) {
  RegisterDogTemplates();
  GameObject* root = FarmScene::Empty(kIslandRootName, scene.world, kIslandPosition);
  Transform* r = root->transform();
  auto* manager = root->AddComponent<DragonStateController>();
  // These are local to the root, so they travel with it and the dogs when the root is moved.
  const glm::vec3 points[] = {{-10, 0, -6}, {0, 0, -10}, {10, 0, -6}, {10, 0, 6}, {0, 0, 10}, {-10, 0, 6}};
  int n = 0;
  for (const glm::vec3& at : points)
    manager->destinationPoints.emplace_back(FarmScene::Empty(("Destination" + std::to_string(n++)).c_str(), r, at)->transform());
  for (int id = 1; id <= kDogCount; ++id) {
    const std::string name = "IslandDog" + std::to_string(id);
    // Rows of five, 2 units apart: the remainder picks the column and the whole-number division
    // picks the row. Id 1 stands at x -4, z -3, id 7 at x -2, z -1 and id 20 at x 4, z 3, which
    // centres the block on the root. Dividing after the cast to float would break the rows.
    GameObject* dog = FarmScene::Empty(name.c_str(), r, {float((id - 1) % 5) * 2.0f - 4.0f, 0.0f, float((id - 1) / 5) * 2.0f - 3.0f});
    DogBody(dog->transform(), Coat(id), 1.0f);
    auto* agent = dog->AddComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 0.5f;
    auto* animator = dog->AddComponent<engine::Animator>();
    animator->SetController(IslandDogAnimator());
    auto* handler = dog->AddComponent<DragonBehaviorHandler>();
    handler->_animatorComp = animator;
    handler->navAgent = agent;
    dog->SetActive(false);  // shown only on the island
    // Inactive dogs are listed too, in id order, so the manager can still reach them.
    manager->dragons.emplace_back(dog);
  }
  // The reference may be empty. The link is then skipped, and the returned pointer is what the
  // caller has for making it later.
  if (IsoMapExpansionController* island = scene.isoRef->isoMapExpansionController.Get())
    island->dragonStateController = manager;
  return manager;
}

void BuildDogs(FarmScene& scene) {
  BuildCave(scene);
  BuildIslandDogs(scene);
}

}  // namespace dogs_scene
