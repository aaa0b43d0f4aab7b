/*
 * Builds the templates for the pet puzzle: the call for help with its story, the puzzle page, the
 * notice of new pieces and the view of the unlocked pet. RegisterViralityViews stores the builder
 * functions by path; a builder adds its view component to the root, creates the elements and hands
 * them to the view's fields. The puzzle page has two sub-panels in one place, the picture and the
 * friends lists, driven by a single controller. Many parts start inactive or transparent, so what
 * appears first is decided here and what follows by the controllers.
 */
#include "game/scenes/ViralityScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/online/ViralityPuzzleController.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/ViralityOnBoardingViewController.h"
#include "game/ui/ViralityPuzzlePieceFoundViewController.h"
#include "game/ui/ViralityPuzzleViewController.h"
#include "game/ui/ViralityShareUnlockedPetView.h"

namespace virality_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kNight(0.11f, 0.17f, 0.33f, 1.0f);
// White with zero alpha, for a graphic that must catch touches without being seen.
const Color kClear(1.0f, 1.0f, 1.0f, 0.0f);
// Black with zero alpha: the backdrop keeps its dark colour and needs only its alpha raised to
// show.
const Color kShade(0.0f, 0.0f, 0.0f, 0.0f);
// A view's root has no size of its own: what covers the screen is made at the reference size.
constexpr vec2 kScreen{740.0f, 960.0f};

std::string NotificationPath(NotificationViewType type) {
  return "NotificationViews/" + std::string(NotificationViewTypeName(type));
}

// Returns the object with its button not yet subscribed. The red square takes the touch, as the
// cross picture on it is no raycast target.
GameObject* CloseCross(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

// The colour's alpha counts too, so a zero alpha creates a picture that is active but invisible
// until the view fades it in.
engine::ui::Image* Tinted(const char* name, Transform* parent, vec2 at, vec2 size, const std::string& sprite,
                          const Color& color) {
  engine::ui::Image* image = Picture(name, parent, at, size, sprite);
  image->SetColor(color);
  return image;
}

// --- The pet's call for help and its story --------------------------------------------------------

void BuildOnBoardingView(GameObject& root) {
  // One view holds two screens, the help panel and the story. Both are inactive when this builder
  // ends, so the view has to activate the one it wants to show.
  auto* view = root.AddComponent<ViralityOnBoardingViewController>();

  const vec2 size{600, 560};
  GameObject* help = MakePanel(root, size);
  view->helpMePanel = help;
  Transform* h = help->transform();
  // The text is read from the language table when the builder runs, and no field of the view keeps
  // this title.
  TitleBand(h, size, kNight)->SetText(Language::Instance()->GetText("SolvePuzzle"));
  FittedPicture("Pet", h, {0, 90}, {200, 200}, "Kennel/DogPicture15");
  // The bubbles rise to the upper right of the pet, each larger than the one before, so index
  // order is also the order from the pet outwards.
  const vec2 bubbleAt[3] = {{120, 150}, {160, 195}, {215, 225}};
  const float bubbleSize[3] = {22, 32, 46};
  for (int i = 0; i < 3; ++i)
    view->thoughtBubbles[i] = Picture(("ThoughtBubble" + std::to_string(i + 1)).c_str(), h, bubbleAt[i],
                                      {bubbleSize[i], bubbleSize[i]}, "Virality/ThoughtBubble");
  view->helpMeDescriptionText = Label("Description", h, {0, -60}, {540, 110}, 24, kInk);
  MadeButton button = MakeButton("ViralityHelpButton", h, {0, -200}, {280, 84}, kGreen);
  button.button->onClick.Subscribe(view, &ViralityOnBoardingViewController::HelpButtonClicked);
  button.label->fontSize = 30;
  view->helpMeButtonText = button.label;
  // The cross sits 40 units in from the panel's corner, at (260, 240). It is created after the
  // title band, so it lies over the band's end and can be pressed.
  GameObject* close = CloseCross("ViralityOnBoardingCloseButton", h, {size.x / 2 - 40, size.y / 2 - 40});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &ViralityOnBoardingViewController::OnPressCloseBtn);

  // The story over the whole screen: three panels slide in from the sides, one under the
  // other; a tap anywhere goes on.
  GameObject* story = Element("StoryPanel", root.transform(), {0, 0}, kScreen);
  view->storyPanel = story;
  Transform* s = story->transform();
  auto* background = story->AddComponent<engine::ui::Image>();
  background->SetSprite("Virality/StoryBackground");
  background->raycastTarget = true;
  view->storyBackground = background;
  for (int i = 0; i < ViralityOnBoardingViewController::kStoryCount; ++i) {
    const std::string name = "Story" + std::to_string(i + 1);
    // The panels are centred at y = 290, 0 and -290; at 275 high they leave gaps of 15 and cover
    // 427.5 down to -427.5. The hint text below spans -428 to -472, so it just clears the last
    // one.
    engine::ui::Image* panel = Picture(name.c_str(), s, {0.0f, 290.0f - 290.0f * float(i)}, {400, 275}, "Virality/" + name);
    // The view gets the rectangles, not the images, because it moves the panels; the positions set
    // above are their places at rest.
    view->storyPanels[i] = Rt(panel->gameObject());
  }
  view->tapToContinueText = Label("TapToContinueText", s, {0, -450}, {600, 44}, 26, Color::White(), true);
  // Created as the story's last child so that it lies over the panels and the text and takes a tap
  // anywhere on the screen.
  GameObject* tap = Element("ViralityStoryTapButton", s, {0, 0}, kScreen);
  auto* catcher = tap->AddComponent<engine::ui::Image>();
  catcher->SetColor(kClear);
  catcher->raycastTarget = true;
  auto* tapButton = tap->AddComponent<engine::ui::Button>();
  tapButton->SetTargetGraphic(catcher);
  tapButton->onClick.Subscribe(view, &ViralityOnBoardingViewController::NextStory);
  view->tapToContinueButton = tap;
  // Until the view activates this object, taps cannot reach NextStory.
  tap->SetActive(false);
  story->SetActive(false);
  // Only the help panel's buttons get the click sound; the story's full-screen tap button lies
  // outside this tree and stays silent.
  AddClickSounds(*help);
  help->SetActive(false);  // the opening pops it up
}

// --- The puzzle page -----------------------------------------------------------------------------

void BuildPicture(ViralityPuzzleViewController& view, Transform* panel) {
  // Fills one half of the page's content. The board lies to the left, from x = -310 to -10, and
  // the texts and buttons are centred around x = 170 on the right.
  GameObject* picture = Element("PicturePanel", panel, {0, 0}, {680, 510});
  view.picturePanel = picture;
  Transform* p = picture->transform();

  GameObject* board = Element("Board", p, {-160, -10}, {300, 300});
  board->AddComponent<engine::ui::Image>()->SetSprite("Virality/PuzzleBoard");
  Transform* b = board->transform();
  // Backdrop and glow are created before the pieces, so both lie over the board but under the
  // picture being assembled.
  engine::ui::Image* backdrop = Tinted("Backdrop", b, {0, 0}, {300, 300}, "Views/Panel", kShade);
  view.darkBackdrop = backdrop;
  engine::ui::Image* glow = Picture("Glow", b, {0, 0}, {220, 220}, "Virality/Glow");
  glow->SetAlpha(0.0f);
  view.glowImage = glow;
  // Two columns at x = -75 and 75 and three rows at y = 100, 0 and -100: pieces of 150 x 100 tile
  // the 300 x 300 board without gaps. Six places are listed; if the constant grew, further pieces
  // would land at (0, 0), so extend the list with it.
  const vec2 pieceAt[ViralityPuzzleController::kMaxPuzzlePiecesToFind] = {{-75, 100}, {75, 100}, {-75, 0},
                                                                         {75, 0},    {-75, -100}, {75, -100}};
  for (int i = 0; i < ViralityPuzzleController::kMaxPuzzlePiecesToFind; ++i) {
    const std::string name = "PetPiece" + std::to_string(i + 1);
    engine::ui::Image* piece = Picture(name.c_str(), b, pieceAt[i], {150, 100}, "Virality/" + name);
    piece->gameObject()->SetActive(false);
    // Pieces are stored in order, so index 0 is "PetPiece1". They start hidden, and the board is
    // empty until the view shows the found ones.
    view.piecesList.push_back(piece->gameObject());
  }
  // New pieces start below the board, whose lower edge is at -150; the star burst shares this
  // point.
  view.pieceSpawnPoint = Element("PieceSpawnPoint", b, {0, -190}, {10, 10})->transform();
  GameObject* stars = Element("Stars", b, {0, -190}, {10, 10});
  auto* burst = stars->AddComponent<engine::ParticleSystem>();
  burst->loop = false;
  burst->playOnAwake = false;
  burst->duration = 0.5f;
  // 60 per second over 0.5 seconds gives about 30 stars, below the limit of 40. At speed 60 for
  // 0.6 seconds a star travels about 36 units.
  burst->rateOverTime = 60.0f;
  burst->startLifetime = 0.6f;
  burst->startSpeed = 60.0f;
  burst->startSize = 10.0f;
  burst->startColor = Color(1.0f, 0.88f, 0.35f, 1.0f);
  burst->maxParticles = 40;
  view.starParticles = burst;

  view.remainingText = Label("RemainingText", p, {170, 160}, {320, 60}, 22, kInk);
  view.countText = Label("CountText", p, {170, 115}, {320, 44}, 30, kInk, true);

  // The hire offer is grouped under one object so that the view can hide icon, texts and button
  // together.
  GameObject* detective = Element("DetectivePanel", p, {170, -30}, {320, 200});
  view.detectivePanel = detective;
  Transform* d = detective->transform();
  FittedPicture("Icon", d, {-120, 60}, {60, 60}, "Virality/Detective");
  view.detectiveCaptionText = Label("Caption", d, {30, 64}, {240, 44}, 24, kInk, true);
  view.detectiveDescriptionText = Label("Description", d, {0, 5}, {320, 64}, 18, kInk);
  MadeButton hire = MakeButton("HireDetectiveButton", d, {0, -65}, {240, 72}, palette::kOrange);
  hire.button->onClick.Subscribe(&view, &ViralityPuzzleViewController::HireDetectiveClicked);
  Picture("Icon", hire.object->transform(), {-70, 0}, {44, 44}, icons_scene::kBiscuit);
  auto* price = Rt(hire.label->gameObject());
  // The label is moved right and narrowed to make room for the icon: the icon covers -92 to -48
  // and the price -46 to 94, inside the button's half width of 120.
  price->SetAnchoredPosition({24, 0});
  price->SetSizeDelta({140, 56});
  view.detectivePriceText = hire.label;

  MadeButton more = MakeButton("ViralityFindMoreButton", p, {170, -190}, {280, 60}, kInfoBlue);
  more.button->onClick.Subscribe(&view, &ViralityPuzzleViewController::FindMorePiecesClicked);
  more.label->SetText(Language::Instance()->GetText("FindMorePiece"));
  more.label->fontSize = 22;
  view.findMorePiecesButton = more.object;

  // The invite path's sign-in; no social network is connected, so it stays hidden.
  MadeButton login = MakeButton("ViralitySocialLoginButton", p, {170, -190}, {280, 60}, kInfoBlue);
  login.button->onClick.Subscribe(&view, &ViralityPuzzleViewController::FacebookLoginClicked);
  // It has the same place and size as the find-more button and is created later, so while active
  // it would cover that button.
  view.socialLoginObject = login.object;
  login.object->SetActive(false);

  // The unlock button covers y from -135 to -25, in the area of the hire offer, and therefore
  // starts inactive. The view should show one or the other.
  MadeButton unlock = MakeButton("UnlockPetButton", p, {170, -80}, {320, 110}, kGreen);
  unlock.button->onClick.Subscribe(&view, &ViralityPuzzleViewController::UnlockPetButtonClicked);
  unlock.label->fontSize = 40;
  view.unlockCaptionText = unlock.label;
  // A child of the button although it is drawn above it, at y from 5 to 95 in the picture panel,
  // so it appears and disappears with the button.
  view.unlockDescriptionText = Label("Description", unlock.object->transform(), {0, 130}, {380, 90}, 26, kInk);
  view.unlockPetButton = unlock.object;
  unlock.object->SetActive(false);
}

// Both lists are made at the same place and size, so only one may be active at a time. The faint
// image goes on before VerticalTable adds the mask and also takes the drags between cells.
engine::ui::TableView* FriendList(const char* name, Transform* parent) {
  GameObject* list = Element(name, parent, {0, 0}, {600, 250});
  list->AddComponent<engine::ui::Image>()->SetColor(Color(1, 1, 1, 0.35f));
  return VerticalTable(list);
}

void BuildFriends(ViralityPuzzleViewController& view, Transform* panel) {
  // Occupies the same area as the picture panel and starts inactive, so the page opens on the
  // picture.
  GameObject* friends = Element("FriendsPanel", panel, {0, -15}, {640, 440});
  view.friendsPanel = friends;
  Transform* f = friends->transform();
  view.selectedTabSprite = "Virality/TabSelected";
  view.normalTabSprite = "Virality/Tab";

  // Describes one tab by its handler and by pointers to the view's fields, so one loop can build
  // both tabs and fill the fields. The pointers are used only within this function.
  struct Tab {
    const char* name;
    float x;
    void (ViralityPuzzleViewController::*handler)();
    engine::Handle<engine::ui::Image>* background;
    engine::Handle<engine::ui::Text>* header;
    engine::Handle<engine::GameObject>* outline;
  };
  const Tab tabs[] = {
      {"InvitableFriendsTab", -155, &ViralityPuzzleViewController::InvitableFriendsTabClicked,
       &view.invitableTabBackground, &view.invitableHeaderText, &view.invitableTabOutline},
      {"PlayingFriendsTab", 155, &ViralityPuzzleViewController::PlayingFriendsTabClicked, &view.playingTabBackground,
       &view.playingHeaderText, &view.playingTabOutline},
  };
  for (const Tab& tab : tabs) {
    GameObject* object = Element(tab.name, f, {tab.x, 185}, {300, 60});
    // At 312 x 72 the outline reaches 6 units past the 300 x 60 tab on each side. Being no raycast
    // target, it leaves the tap to the tab itself.
    GameObject* outline = Element("Outline", object->transform(), {0, 0}, {312, 72});
    SlicedImage(outline, "Views/Button", palette::kOrange)->raycastTarget = false;
    auto* image = SlicedImage(object, "Virality/Tab", Color::White());
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    button->onClick.Subscribe(&view, tab.handler);
    *tab.background = image;
    *tab.header = Label("Header", object->transform(), {0, 0}, {280, 50}, 22, Color::White(), true);
    *tab.outline = outline;
  }
  view.invitableFriendsTable = FriendList("InvitableFriendsList", f);
  view.playingFriendsTable = FriendList("PlayingFriendsList", f);
  // The invitable friends are the list shown first, so the other one starts hidden.
  view.playingFriendsTable->gameObject()->SetActive(false);

  GameObject* toggleObject = Element("SelectAllToggle", f, {-230, -180}, {56, 56});
  auto* box = SlicedImage(toggleObject, "Views/Button", Color::White());
  auto* toggle = toggleObject->AddComponent<engine::ui::Toggle>();
  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(FittedPicture("Check", toggleObject->transform(), {0, 0}, {40, 40}, "Views/DialogIcon"));
  // The callback holds a handle and checks it, so a change after the view is gone does nothing;
  // the lifetime token ties the subscription to the view as well. The toggle's new value is not
  // passed on.
  toggle->onValueChanged.Subscribe([view = engine::Handle<ViralityPuzzleViewController>(&view)](bool) {
    if (ViralityPuzzleViewController* v = view.Get()) v->SelectAllFacebookFriends();
  }, view.LifetimeToken());
  view.selectAllToggle = toggle;

  MadeButton send = MakeButton("ViralitySendInvitationButton", f, {150, -180}, {280, 64}, Color(0.6f, 0.6f, 0.6f, 1.0f));
  send.button->onClick.Subscribe(&view, &ViralityPuzzleViewController::SendInvitationClicked);
  // Starts disabled and grey. The button and its image are both handed to the view, as enabling
  // one does not recolour the other.
  send.button->SetInteractable(false);
  view.sendInvitationButton = send.button;
  view.sendInvitationImage = send.object->GetComponent<engine::ui::Image>();

  // Created after the lists, so the loading text lies over whichever is shown; hiding this object
  // removes it whole.
  GameObject* loading = Element("Loading", f, {0, 10}, {400, 60});
  view.loadingText = Label("LoadingText", loading->transform(), {0, 0}, {400, 60}, 26, kInk, true);
  view.loadingObject = loading;
  friends->SetActive(false);
}

void BuildPuzzlePage(GameObject& root) {
  auto* view = root.AddComponent<ViralityPuzzleViewController>();
  // The page's band in the tab panel, as the kennel's.
  const vec2 size{680.0f, 510.0f};
  // The panel is raised by 45 units; positions inside it count from its own middle and are not
  // affected.
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  BuildPicture(*view, p);
  BuildFriends(*view, p);
  // The cross is created after both sub-panels, so it stays on top and usable whichever is shown.
  engine::ui::Button* close = CloseCross("ViralityPuzzleCloseButton", p, {292, 212})->GetComponent<engine::ui::Button>();
  close->onClick.Subscribe(view, &ViralityPuzzleViewController::CloseButtonClicked);
  view->closeButton = close;
  // The tables exist only once BuildFriends has run, so this has to follow it. One view serves
  // both lists and must tell by the asking table which friends are meant.
  view->invitableFriendsTable->SetDataSource(view);
  view->playingFriendsTable->SetDataSource(view);
  AddClickSounds(root);
}

// --- New pieces, and the unlocked pet -------------------------------------------------------------

void BuildPieceFoundView(GameObject& root) {
  auto* view = root.AddComponent<ViralityPuzzlePieceFoundViewController>();
  const vec2 size{560, 460};
  GameObject* panel = MakePanel(root, size);
  Transform* p = panel->transform();
  // The glow is 30 units larger than the panel in both directions, so 15 units show past each
  // edge. It starts with zero alpha, like the spot at the upper right corner.
  view->edgeGlow = Tinted("EdgeGlow", p, {0, 0}, size + vec2(30, 30), "Virality/FrameGlow", Color(1, 1, 1, 0));
  view->edgeGlowSpot = Tinted("EdgeGlowSpot", p, {size.x / 2 - 20, size.y / 2 - 20}, {90, 90}, "Virality/Glow",
                              Color(1, 1, 1, 0));
  FittedPicture("Piece", p, {0, 80}, {180, 120}, "Virality/PetPiece3");
  // The shine starts to the left of the piece: it covers x from -300 to -220, while the piece
  // begins at -90.
  engine::ui::Image* shine = Tinted("Shine", p, {-260, 80}, {80, 160}, "Virality/Glow", Color(1, 1, 1, 0.6f));
  // Despite the field's name it takes the transform, which is what has to move for the shine to
  // sweep across.
  view->shineImage = shine->transform();
  view->countText = Label("Count", p, {150, 130}, {90, 60}, 40, palette::kOrange, true);
  view->descriptionText = Label("Description", p, {0, -40}, {500, 80}, 24, kInk);
  MadeButton go = MakeButton("ViralityTakeMeThereButton", p, {0, -160}, {280, 80}, kGreen);
  go.button->onClick.Subscribe(view, &ViralityPuzzlePieceFoundViewController::TakeMeThereClicked);
  view->takeMeThereText = go.label;
  AddClickSounds(root);
}

void BuildUnlockedPetView(GameObject& root) {
  auto* view = root.AddComponent<ViralityShareUnlockedPetView>();
  const vec2 size{600, 660};
  GameObject* panel = MakePanel(root, size);
  Transform* p = panel->transform();
  TitleBand(p, size, kNight)->SetText(Language::Instance()->GetText("NewPet"));
  // The three squares share one centre and go from back to front: glow 520, frame 400, picture
  // 360. The frame therefore shows 20 units around the picture.
  engine::ui::Image* outer = Picture("OuterGlow", p, {0, 40}, {520, 520}, "Virality/Glow");
  view->outerGlow = outer;
  view->frameGlow = SlicedImage(Element("FrameGlow", p, {0, 40}, {400, 400}), "Virality/FrameGlow", Color::White());
  view->petImage = Picture("PetImage", p, {0, 40}, {360, 360}, "Virality/PetPicture");
  // The flash hangs on the root and is created after the panel, so when switched on it covers the
  // whole view. Its picture is no raycast target.
  GameObject* flash = Element("InstantFlash", root.transform(), {0, 0}, kScreen);
  Tinted("Flash", flash->transform(), {0, 0}, kScreen, "Virality/Flash", Color(1, 1, 1, 0.85f));
  view->instantFlash = flash;
  flash->SetActive(false);

  // Shown at 0.5 of its size.
  MadeButton share = MakeButton("SharePetButton", p, {0, -250}, {480, 160}, kGreen);
  share.button->onClick.Subscribe(view, &ViralityShareUnlockedPetView::ShareUnlockedPetClicked);
  // At half size the button is 240 x 80 and its text 30 units. At full size it would reach down to
  // y = -330, the panel's very edge. The scale is not set here, so it is left to the view.
  share.label->fontSize = 60;
  view->shareCaptionText = share.label;
  view->shareButton = share.object;
  GameObject* close = CloseCross("PetCloseButton", p, {size.x / 2 - 40, size.y / 2 - 40});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &ViralityShareUnlockedPetView::ClosedButtonClicked);
  view->closeButton = close;
  // Covers the whole root, inactive objects included, so it has to come after the last button is
  // created.
  AddClickSounds(root);
}

}  // namespace

void RegisterViralityViews() {
  UseGameSprites();
  // These replace the stand-ins of the views and the page whichever registered first.
  engine::Templates::Register(NotificationPath(NotificationViewType::ViralityOnBoardingView), BuildOnBoardingView);
  engine::Templates::Register(NotificationPath(NotificationViewType::ShareUnlockedNewPet), BuildUnlockedPetView);
  engine::Templates::Register(ViralityPuzzlePieceFoundViewController::kTemplate, BuildPieceFoundView);
  engine::Templates::Register(HudViewTemplatePath(HudView::ViralityPuzzleView), BuildPuzzlePage);
}

}  // namespace virality_scene
