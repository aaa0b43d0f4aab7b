/*
 * Builds a demo scene, a 3D world with a canvas over it, whose parts report what happens into one
 * shared set of counters. RegisterEngineDemo hands the scene manager a builder that resets the
 * counters, then creates the world and then the canvas. After that, component callbacks, interface
 * events and the table's row source write to gCounters, while Counters and Figures read it. The
 * reset has to come first because BuildCanvas already stores the slider's starting value.
 */
#include "engine/demo/EngineDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Texture.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::demo {

namespace {

// Outlives the scene's objects, so the figures can still be read after those are gone; the next
// build of the scene resets it.
DemoCounters gCounters;

// Colours the scripted check looks for.
constexpr Color kSky{0.55f, 0.75f, 0.95f, 1.0f};
constexpr Color kGround{0.35f, 0.62f, 0.28f, 1.0f};
constexpr Color kButton{0.92f, 0.45f, 0.16f, 1.0f};

// The cast is unchecked: the object must have been created with a RectTransform, as Place and Fill
// do.
ui::RectTransform* Rect(GameObject* o) { return static_cast<ui::RectTransform*>(o->transform()); }

// A rectangle placed from the top-left of the 740 x 960 canvas, as a screenshot reads it.
GameObject* Place(const std::string& name, Transform* parent, float left, float top, float width, float height) {
  GameObject* o = GameObject::Create(name, parent, std::make_unique<ui::RectTransform>());
  auto* rt = Rect(o);
  // Anchors and pivot all sit on the parent's top-left corner, so the position below is the
  // distance between the two top-left corners.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({width, height});
  // Canvas y grows upward, hence the minus: a top of 220 becomes y = -220.
  rt->SetAnchoredPosition({left, -top});
  return o;
}

GameObject* Fill(const std::string& name, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent, std::make_unique<ui::RectTransform>());
  // Anchors on opposite corners with a size delta of zero make the rectangle follow its parent's
  // size exactly.
  Rect(o)->SetAnchors({0, 0}, {1, 1});
  Rect(o)->SetSizeDelta({0, 0});
  return o;
}

ui::Text* Label(GameObject* o, const std::string& text, int size, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* t = o->AddComponent<ui::Text>();
  t->SetText(text);
  t->fontSize = size;
  t->alignment = alignment;
  t->SetColor(Color::Black());
  // Keeps the caption out of pointer hits, so a click on a button's label reaches the button's own
  // image.
  t->raycastTarget = false;
  return t;
}

// Counts the back key and the application's pauses.
class DemoDirector : public Component {
 protected:
  void Update() override {
    if (Input::GetKeyDown(kBackKey)) ++gCounters.backKeys;
  }
  // The conditional yields the counter itself, not a copy, so the one increment changes whichever
  // was picked.
  void OnApplicationPause(bool paused) override { ++(paused ? gCounters.pauses : gCounters.resumes); }
};

// The ball: counts the trigger it falls through and its landing.
class Ball : public Component {
 protected:
  void OnTriggerEnter(Collider*) override { ++gCounters.triggerEnters; }
  // Any collision sets this flag, whatever was hit, and later bounces change nothing.
  void OnCollisionEnter(const Collision&) override { gCounters.ballLanded = true; }
};

// Sends the agent to a fixed spot and raises a flag once it is there. It needs a NavMeshAgent on
// the same object, which BuildWorld adds before this component.
class Walker : public Component {
 protected:
  void Start() override { GetComponent<NavMeshAgent>()->SetDestination({4.0f, 0.0f, 4.0f}); }
  void Update() override {
    auto* agent = GetComponent<NavMeshAgent>();
    // The distance counts only once a path exists and is no longer pending, so the frames before
    // that are not taken for an arrival. With the stopping distance of 0.1 set in BuildWorld the
    // limit is 0.11; the slack allows for an agent that halts a hair short.
    if (agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + 0.01f)
      gCounters.agentArrived = true;
  }
};

// A box that spins and sparks when clicked in the world.
class ClickableBox : public Component {
 protected:
  void Update() override {
    // A press over the interface is dropped here, so clicking a control drawn in front of the box
    // does not count for the box too.
    if (!Input::GetMouseButtonDown(0) || ui::EventSystem::IsPointerOverUI()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    // The hit must be this very object; a ray that ends on the ground or a crate is no click on
    // the box.
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) || hit.gameObject != gameObject())
      return;
    ++gCounters.boxClicks;
    // The name must match the trigger parameter BuildWorld adds to the controller. Animator and
    // ParticleSystem are used without a null check, so both have to be on this object.
    GetComponent<Animator>()->SetTrigger("spin");
    GetComponent<ParticleSystem>()->Emit(20);
  }
};

// Serves 1000 rows from a small set of cells. A cell is built only when the table has none to hand
// back, so cellsBuilt shows how well cells are reused: it should stay far below the row count
// however far the table scrolls.
class RowSource : public ui::ITableViewDataSource {
 public:
  int RowCount(ui::TableView&) override { return 1000; }
  float RowHeight(ui::TableView&, int) override { return 40.0f; }
  ui::TableViewCell* CellForRow(ui::TableView& table, int row) override {
    // The same identifier is given to each new cell below; if the two differed, no cell would be
    // found again.
    ui::TableViewCell* cell = table.DequeueReusableCell("row");
    if (!cell) {
      ++gCounters.cellsBuilt;
      GameObject* o = GameObject::Create("Row", nullptr, std::make_unique<ui::RectTransform>());
      cell = o->AddComponent<ui::TableViewCell>();
      cell->reuseIdentifier = "row";
      o->AddComponent<ui::Image>()->SetColor(Color(0.96f, 0.96f, 0.9f, 1));
      Label(Fill("Label", o->transform()), "", 20, TextAnchor::MiddleLeft);
    }
    // Done for new and reused cells alike, since a reused one still carries the text of its former
    // row. Rows count from 0 and labels from 1, so row 0 reads "Row 1".
    cell->gameObject()->GetComponentInChildren<ui::Text>()->SetText("Row " + std::to_string(row + 1));
    return cell;
  }
};
// The table is given only this object's address, so it has static lifetime rather than being a
// local of BuildCanvas.
RowSource gRows;

// Creates everything outside the canvas. Positions are chosen to work together: the ball above its
// trigger, the walker away from its goal, and the tone at the clickable box. Components that look
// up others on their object are added after them.
void BuildWorld() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0.0f, 7.0f, -14.0f});
  cameraObject->transform()->SetRotation(Rotation::Euler({22.0f, 0.0f, 0.0f}));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = kSky;
  cameraObject->AddComponent<AudioListener>();
  cameraObject->AddComponent<DemoDirector>();

  GameObject* ground = GameObject::Create("Ground");
  auto* groundShape = ground->AddComponent<Shape>();
  groundShape->kind = ShapeKind::Plane;
  groundShape->color = kGround;
  groundShape->lit = false;
  ground->transform()->SetLocalScale({4.0f, 1.0f, 4.0f});
  ground->AddComponent<BoxCollider>()->size = {10.0f, 0.02f, 10.0f};

  for (int i = 0; i < 3; ++i) {
    GameObject* box = GameObject::Create("Crate " + std::to_string(i + 1));
    // The crates stand in a row at x = -5, -2.5 and 0.
    box->transform()->SetPosition({-5.0f + 2.5f * float(i), 0.5f, 6.0f});
    auto* shape = box->AddComponent<Shape>();
    shape->kind = ShapeKind::Box;
    shape->color = Color(0.6f, 0.45f, 0.3f, 1.0f);
    box->AddComponent<BoxCollider>();
  }

  GameObject* gate = GameObject::Create("Trigger");
  gate->transform()->SetPosition({-3.0f, 3.0f, 2.0f});
  auto* gateCollider = gate->AddComponent<BoxCollider>();
  gateCollider->size = {2.0f, 0.5f, 2.0f};
  // A trigger reports the ball and lets it pass; a solid box here would stop it above the ground.
  gateCollider->isTrigger = true;

  GameObject* ball = GameObject::Create("Ball");
  // Same x and z as the gate, whose box spans y 2.75 to 3.25, so falling from 6 the ball crosses
  // the trigger before it lands.
  ball->transform()->SetPosition({-3.0f, 6.0f, 2.0f});
  auto* ballShape = ball->AddComponent<Shape>();
  ballShape->kind = ShapeKind::Sphere;
  ballShape->color = Color(0.9f, 0.2f, 0.2f, 1.0f);
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<Ball>();

  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition({-4.0f, 0.0f, -2.0f});
  auto* body = walker->AddComponent<Shape>();
  body->kind = ShapeKind::Cylinder;
  body->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->speed = 2.0f;
  agent->stoppingDistance = 0.1f;
  walker->AddComponent<Walker>();

  GameObject* clickable = GameObject::Create("Clickable Box");
  // Half of the 1.5 scale set below, which stands a unit box on the ground.
  clickable->transform()->SetPosition({3.0f, 0.75f, 1.0f});
  clickable->transform()->SetLocalScale(glm::vec3(1.5f));
  auto* clickShape = clickable->AddComponent<Shape>();
  clickShape->kind = ShapeKind::Box;
  clickShape->color = Color(0.25f, 0.4f, 0.9f, 1.0f);
  clickable->AddComponent<BoxCollider>();
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("spin", AnimatorParameterType::Trigger);
  controller->AddState("idle", 1.0f);
  auto& spin = controller->AddState("spin", 0.6f, /*loop=*/false);
  // The empty condition list means the way back to idle waits for no parameter; spin itself does
  // not loop, so each click gives one turn of the state.
  spin.transitions.push_back({"idle", {}, 1.0f});
  // Leads to spin from whichever state is active once the trigger is set. The state and the
  // parameter share the name "spin" but are separate things.
  controller->AddAnyStateTransition({"spin", {{AnimatorCondition::Mode::If, "spin", 0.0f}}, {}});
  clickable->AddComponent<Animator>()->SetController(controller);
  auto* sparks = clickable->AddComponent<ParticleSystem>();
  sparks->startColor = Color(1.0f, 0.85f, 0.2f, 1.0f);
  sparks->startLifetime = 0.6f;
  sparks->gravity = 4.0f;
  clickable->AddComponent<ClickableBox>();

  GameObject* hum = GameObject::Create("Tone");
  // At the clickable box's x and z, so with full spatial blend the tone is heard from there by the
  // listener on the camera.
  hum->transform()->SetPosition({3.0f, 1.0f, 1.0f});
  auto* tone = hum->AddComponent<AudioSource>();
  tone->spatialBlend = 1.0f;
  tone->loop = true;
  tone->SetVolume(0.3f);
  tone->SetClip(AudioClip::Tone("demo tone", 220.0f, 2.0f, 0.4f));
  tone->Play();
}

void BuildCanvas() {
  GameObject* canvasObject = GameObject::Create("Canvas", nullptr, std::make_unique<ui::RectTransform>());
  canvasObject->AddComponent<ui::Canvas>();
  canvasObject->AddComponent<ui::CanvasScaler>();
  Transform* root = canvasObject->transform();

  // Latin, Cyrillic, Chinese, Japanese and right-to-left Arabic in one label, so drawing it takes
  // glyphs for all of these scripts.
  Label(Place("Title", root, 20, 20, 700, 90), "Marrowby · Привет · 你好 · こんにちは · مرحبا بكم", 30);

  GameObject* button = Place("Button", root, 220, 220, 300, 80);
  auto* face = button->AddComponent<ui::Image>();
  face->SetColor(kButton);
  auto* press = button->AddComponent<ui::Button>();
  press->SetTargetGraphic(face);
  ui::Text* count = Label(Place("Label", button->transform(), 100, 0, 200, 80), "Clicks: 0", 24);
  // The handler holds a Handle instead of the bare pointer and tests it on each click, so a label
  // destroyed earlier is skipped while the click is still counted.
  Handle<ui::Text> countHandle(count);
  press->onClick.Subscribe([countHandle] {
    ++gCounters.clicks;
    if (countHandle) countHandle->SetText("Clicks: " + std::to_string(gCounters.clicks));
  });

  GameObject* toggleObject = Place("Toggle", root, 220, 320, 40, 40);
  auto* box = toggleObject->AddComponent<ui::Image>();
  box->SetColor(Color::White());
  auto* check = Place("Check", toggleObject->transform(), 8, 8, 24, 24)->AddComponent<ui::Image>();
  check->SetColor(Color(0.2f, 0.6f, 0.2f, 1));
  // The mark covers 8 to 32 of the 40-unit box, so without this it would take the clicks aimed at
  // the toggle's middle.
  check->raycastTarget = false;
  auto* toggle = toggleObject->AddComponent<ui::Toggle>();
  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(check);
  // Until this handler first runs, toggleOn keeps the default from the counters' reset.
  toggle->onValueChanged.Subscribe([](bool on) { gCounters.toggleOn = on; });
  Label(Place("Toggle Label", root, 270, 320, 250, 40), "Sound on", 22, TextAnchor::MiddleLeft);

  GameObject* sliderObject = Place("Slider", root, 220, 390, 300, 30);
  sliderObject->AddComponent<ui::Image>()->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
  GameObject* fill = Fill("Fill", sliderObject->transform());
  fill->AddComponent<ui::Image>()->SetColor(Color(0.3f, 0.5f, 0.9f, 1));
  // Leaves pointer hits to the slider's own image behind the fill.
  fill->GetComponent<ui::Image>()->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<ui::Slider>();
  slider->SetFillRect(Rect(fill));
  slider->SetValue(0.5f);
  slider->onValueChanged.Subscribe([](float v) { gCounters.slider = v; });
  // The value was set before the handler subscribed, so the starting 0.5 is copied by hand;
  // otherwise the counter would stay at its default until the slider first moved.
  gCounters.slider = slider->value();

  GameObject* fading = Place("Fading Group", root, 220, 450, 300, 60);
  fading->AddComponent<ui::Image>()->SetColor(Color(1.0f, 0.95f, 0.6f, 1));
  Label(Place("Fading Label", fading->transform(), 0, 0, 300, 60), "Fading in and out", 22);
  auto* group = fading->AddComponent<ui::CanvasGroup>();
  // Moves alpha to 0.2 over 1.5 seconds and back again; the loop count of -1 repeats this without
  // end. The group's alpha applies to the background and the label together.
  Tweens::To<&ui::CanvasGroup::alpha, &ui::CanvasGroup::SetAlpha>(group, 0.2f, 1.5f).SetLoops(-1, LoopType::Yoyo);

  GameObject* tableObject = Place("Table", root, 40, 560, 300, 360);
  tableObject->AddComponent<ui::Image>()->SetColor(Color(0.85f, 0.85f, 0.8f, 1));
  // The rows add up to 40000 units of height and the table shows 360, nine full rows; the mask
  // cuts off those that reach past its edge.
  tableObject->AddComponent<ui::Mask>();
  auto* table = tableObject->AddComponent<ui::TableView>();
  table->SetDataSource(&gRows);

  GameObject* grid = Place("Grid", root, 400, 560, 300, 240);
  auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
  // Four cells of 70 and three gaps of 6 take 298 of the grid's 300 units. The twelve tiles make
  // three rows, 222 of the 240 units.
  layout->cellSize = {70.0f, 70.0f};
  layout->spacing = {6.0f, 6.0f};
  layout->constraintCount = 4;
  for (int i = 0; i < 12; ++i) {
    GameObject* cell = GameObject::Create("Tile " + std::to_string(i + 1), grid->transform(),
                                          std::make_unique<ui::RectTransform>());
    // Runs from 0 to 11/12, so the last tile does not repeat the first one's colour. Each channel
    // is a sine about a third of a turn from the next, moved from -1..1 into 0..1; tile 1 has red
    // 0.5.
    float hue = float(i) / 12.0f;
    cell->AddComponent<ui::Image>()->SetColor(
        Color(0.5f + 0.5f * std::sin(6.283f * hue), 0.5f + 0.5f * std::sin(6.283f * (hue + 0.33f)),
              0.5f + 0.5f * std::sin(6.283f * (hue + 0.66f)), 1.0f));
  }
}

}  // namespace

void RegisterEngineDemo() {
  SceneManager::RegisterScene(kSceneName, [] {
    // Drops the counts of an earlier build, so each load of the scene starts afresh.
    gCounters = DemoCounters{};
    BuildWorld();
    BuildCanvas();
  });
}

// Gives a reference to the live counters, so the values move on while the scene runs; copy them to
// compare two moments.
const DemoCounters& Counters() { return gCounters; }

nlohmann::ordered_json Figures() {
  const DemoCounters& c = gCounters;
  // ordered_json keeps the keys in the order written here, where the library's default type sorts
  // them. The slider is rounded to three decimals, so 0.12345 is reported as 0.123.
  return {{"clicks", c.clicks},       {"boxClicks", c.boxClicks},         {"backKeys", c.backKeys},
          {"pauses", c.pauses},       {"resumes", c.resumes},             {"triggerEnters", c.triggerEnters},
          {"ballLanded", c.ballLanded}, {"agentArrived", c.agentArrived}, {"cellsBuilt", c.cellsBuilt},
          {"toggleOn", c.toggleOn},   {"slider", std::round(c.slider * 1000.0) / 1000.0}};
}

}  // namespace engine::demo
