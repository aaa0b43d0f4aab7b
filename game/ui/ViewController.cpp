/*
 * Opens, stacks, closes and destroys the modal views, plays their opening transitions and answers
 * the back key. A request takes its record from the cache or gets a new one; CreateView or
 * CreateNotificationView then refuses it, or revives or builds the view, pushes it, calls OnOpen
 * and starts the transition. Closing pops and deactivates, and the record stays cached until the
 * view is destroyed. Only the newest transition is tracked, and RemoveViewWithId and
 * RemoveViewByNativeBackButton do nothing while it runs. Initialize must come first, because it
 * sets the callback that marks a transition as ended.
 */
#include "game/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/EasterController.h"
#include "game/offers/GameSubscriptionHandler.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/ui/HudMissionBarController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TabViewController.h"

namespace {

engine::Handle<ViewController>& Cached() {
  static engine::Handle<ViewController> cached;
  return cached;
}

constexpr const char* kTemplateFolder = "NotificationViews/";

// Where notification views fly to: the middle of the views canvas.
constexpr glm::vec3 kNotificationViewTarget{0.0f, 8.0f, 0.0f};

template <class Stack>
bool OnStack(const Stack& stack, const std::shared_ptr<ViewModel>& model) {
  // Compares the record pointers, not the ids. That is why the open methods first swap a handmade
  // record for the cached one: otherwise a stacked view would not be recognised.
  return std::find(stack.begin(), stack.end(), model) != stack.end();
}

}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

ViewController& ViewController::Instance() {
  auto& cached = Cached();
  if (!cached) cached = engine::Engine::Instance().FindObjectOfType<ViewController>(true);
  if (cached) return *cached;
  // The fallback is not put into the cache, so each call searches the scene again and a controller
  // that appears later takes over.
  static ViewController fallback;
  return fallback;
}

void ViewController::Initialize() {
  HideBlockerView();
  // A second set-up (a load started over) starts from nothing as well.
  for (auto& [id, model] : viewDict) DestroyViewOf(*model);
  for (auto& [id, model] : notificationViewDict) DestroyViewOf(*model);
  notificationViewDict.clear();
  notificationViewStack.clear();
  viewDict.clear();
  viewStack.clear();
  viewModel = nullptr;
  // The id keeps counting, so a callback of an earlier transition never ends a later one.
  transition_.tween.Kill();
  transition_.running = false;
  engine::Handle<ViewController> self(this);
  // Holds a handle instead of this, so a call after the controller is gone does nothing.
  tweenCallback = [self] {
    if (ViewController* controller = self.Get()) controller->transition_.running = false;
  };

  glm::vec2 size{0.0f};
  if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->Refresh();
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform())) size = rect->size();
  // Sorted, so 1920 by 1080 and 1080 by 1920 both give (1080, 1920). Without a RectTransform it
  // stays (0, 0).
  screenSize = {std::min(size.x, size.y), std::max(size.x, size.y)};
}

// --- Requests -------------------------------------------------------------------------------

std::shared_ptr<ViewModel> ViewController::GetViewModel(View viewId, ViewTransition viewTransitionType,
                                                        ViewObject initObject, engine::Transform* animObject,
                                                        bool reverseAnimation) {
  ViewController& controller = Instance();
  auto it = controller.viewDict.find(viewId);
  if (it == controller.viewDict.end())
    return std::make_shared<ViewModel>(viewId, viewTransitionType, std::move(initObject), animObject,
                                       reverseAnimation);
  ViewModel& model = *it->second;
  // The cached record changes at the moment of the request, before CreateView decides, so a
  // refused request still leaves its values in it.
  model.viewType = viewTransitionType;
  model.initObject = std::move(initObject);
  model.reverseAnimation = reverseAnimation;
  model.animObject = animObject;
  return it->second;
}

std::shared_ptr<ViewModel> ViewController::GetNotificationViewModel(NotificationViewType nViewId,
                                                                    ViewObject initObject, glm::vec3 startPosition,
                                                                    ViewTransition viewTransitionType) {
  ViewController& controller = Instance();
  auto it = controller.notificationViewDict.find(nViewId);
  if (it == controller.notificationViewDict.end())
    return std::make_shared<ViewModel>(nViewId, std::move(initObject), viewTransitionType, startPosition);
  ViewModel& model = *it->second;
  model.viewType = viewTransitionType;
  model.initObject = std::move(initObject);
  // A notification record's initialPosition is a world position given by the caller; an ordinary
  // record's is the local position read from its built view.
  model.initialPosition = startPosition;
  return it->second;
}

// --- Opening --------------------------------------------------------------------------------

std::shared_ptr<ViewModel> ViewController::CreateView(std::shared_ptr<ViewModel> model) {
  if (!model) return nullptr;
  const View id = model->viewId;
  // The refusals come before anything is changed. While the SiloWelcomeBackView is stacked only
  // that same view can be asked for, and an open notification view turns away every ordinary one.
  if (id != View::SiloWelcomeBackView && ViewShown(View::SiloWelcomeBackView)) return nullptr;
  if (id == View::RateUsView && tabViewController->GetCurrentViewType() == HudView::SpinWheelView) return nullptr;
  if (NotificationViewShown()) return nullptr;

  // A record made by hand for a built id speaks for the kept one.
  auto cached = viewDict.find(id);
  if (cached != viewDict.end() && cached->second != model) {
    ViewModel& kept = *cached->second;
    // The request values move over, but initialPosition does not: the kept one was read when the
    // view was built, and a handmade record does not know it.
    kept.viewType = model->viewType;
    kept.initObject = model->initObject;
    kept.animObject = model->animObject;
    kept.reverseAnimation = model->reverseAnimation;
    model = cached->second;
  }
  // A kept view whose object is gone is built again.
  if (cached != viewDict.end() && !model->viewObject) {
    // Taken off the stack as well, because the record is built and pushed again below and would
    // otherwise be stacked twice.
    std::erase(viewStack, model);
    viewDict.erase(cached);
    cached = viewDict.end();
  }

  viewModel = model;
  // A bounce view replaces whatever is open. This must come before the activation below: if the
  // requested view was itself stacked, it is hidden here, shown again there, and then pushed and
  // given OnOpen like a fresh one.
  if (model->viewType == ViewTransition::BounceView && AnyViewShown()) RemoveAllViews();

  if (cached != viewDict.end()) {
    model->viewObject->gameObject()->SetActive(true);
    // A view that is still stacked keeps its place and gets no second OnOpen; only its transition
    // plays again.
    if (OnStack(viewStack, model)) {
      PlayTransition(*model);
      return model;
    }
  } else {
    BaseView* view = BuildView(kTemplateFolder + std::string(ViewName(id)));
    engine::Transform* t = view->transform();
    model->viewObject = view;
    // Read before the reparenting and written back after it, so the view keeps its template's
    // local offset under any parent. RemoveAllViews returns the view to this same position.
    model->initialPosition = t->localPosition();
    t->SetParent(ViewsParent(), true);
    t->SetLocalPosition(model->initialPosition);
    viewDict[id] = model;
  }

  tabViewController->CloseAllTabs();
  // Pushed before OnOpen, so code run from there already sees the view as shown.
  viewStack.push_back(model);
  model->viewObject->OnOpen(model->initObject);
  PlayTransition(*model);
  ShowBlockerView();
  return model;
}

std::shared_ptr<ViewModel> ViewController::CreateNotificationView(std::shared_ptr<ViewModel> model) {
  if (!model) return nullptr;
  const NotificationViewType id = model->nViewId;
  // Any open view, the spin wheel or the Easter card turns a notification view away. A DialogView
  // is let through instead and clears both stacks first.
  if (AnyViewShown() && id != NotificationViewType::DialogView) return nullptr;
  if (AnyViewShown()) RemoveAllViews();

  auto cached = notificationViewDict.find(id);
  if (cached != notificationViewDict.end() && cached->second != model) {
    ViewModel& kept = *cached->second;
    kept.viewType = model->viewType;
    kept.initObject = model->initObject;
    kept.initialPosition = model->initialPosition;
    model = cached->second;
  }
  if (cached != notificationViewDict.end() && !model->viewObject) {
    std::erase(notificationViewStack, model);
    notificationViewDict.erase(cached);
    cached = notificationViewDict.end();
  }

  viewModel = model;
  if (cached != notificationViewDict.end()) {
    engine::Transform* t = model->viewObject->transform();
    // Back to the start before the transition, because PlayTransition takes the flight's starting
    // point from where the view stands.
    t->SetPosition(model->initialPosition);
    t->gameObject()->SetActive(true);
    t->SetAsLastSibling();
    if (OnStack(notificationViewStack, model)) {
      PlayTransition(*model);
      return model;
    }
  } else {
    BaseView* view = BuildView(kTemplateFolder + std::string(NotificationViewTypeName(id)));
    engine::Transform* t = view->transform();
    model->viewObject = view;
    t->SetParent(ViewsParent(), true);
    notificationViewDict[id] = model;
    // Set after the parenting, so the world position holds whatever the parent's own placement is.
    t->SetPosition(model->initialPosition);
  }

  // A dialog leaves the tabs open beneath it.
  if (id != NotificationViewType::DialogView) tabViewController->CloseAllTabs();
  notificationViewStack.push_back(model);
  model->viewObject->OnOpen(model->initObject);
  PlayTransition(*model);
  ShowBlockerView();
  return model;
}

BaseView* ViewController::BuildView(const std::string& path) {
  // Every throw here happens before the caller has cached or stacked the record, so a failed build
  // leaves no entry for a view that does not exist.
  if (!engine::Templates::Exists(path)) throw ViewTemplateError("the view template \"" + path + "\" is missing");
  engine::GameObject* object = engine::Templates::Instantiate(path, nullptr);
  if (!object) throw ViewTemplateError("the view template \"" + path + "\" could not be made");
  BaseView* view = object->GetComponent<BaseView>();
  if (!view) {
    // The object has already been made, so it is destroyed before the throw; otherwise it would
    // stay in the scene with no record pointing to it.
    engine::Destroy(object);
    throw ViewTemplateError("the view template \"" + path + "\" has no view at its root");
  }
  return view;
}

engine::Transform* ViewController::ViewsParent() {
  if (engine::Transform* panel = viewsPanel.Get()) return panel;
  return transform();
}

// --- Transitions and blocker ----------------------------------------------------------------

void ViewController::PlayTransition(ViewModel& model) {
  BaseView* view = model.viewObject.Get();
  if (!view) return;
  engine::Transform* t = view->transform();
  // A transition played again on its own view starts over instead of fighting the old one.
  if (transition_.view.Get() == t && !transition_.slide) transition_.tween.Kill();

  Transition next;
  // The number ties a callback to its own transition: if number 5 replaces number 4, a late end of
  // 4 finds 5 stored and changes nothing.
  next.id = transition_.id + 1;
  next.running = true;
  next.view = t;
  engine::Handle<ViewController> self(this);
  const std::uint64_t id = next.id;
  auto ended = [self, id] {
    ViewController* controller = self.Get();
    if (controller && controller->transition_.id == id && controller->tweenCallback) controller->tweenCallback();
  };

  switch (model.viewType) {
    case ViewTransition::BounceView:
    case ViewTransition::PopUpView: {
      engine::Sequence sequence = Utility::GetAnimationSequence(t, 1, 0.0f, 0.0f, 1.0f);
      sequence.OnComplete(ended).Play();
      next.tween = sequence;
      break;
    }
    case ViewTransition::NotificationView: {
      // An ordinary view may ask for this transition too, so the record's family is checked before
      // nViewId counts. A dialog flies for 0.2 seconds, the other views for 0.35.
      const bool dialog = model.IsNotificationView() && model.nViewId == NotificationViewType::DialogView;
      engine::Sequence sequence = Utility::GetNotificationAnimationSequence(
          t, t->position(), kNotificationViewTarget, 1, 0, 0.0f, dialog ? kDialogViewSeconds : kNotificationViewSeconds);
      sequence.OnComplete(ended).Play();
      next.tween = sequence;
      break;
    }
    case ViewTransition::SlideViews:
      next.slide = true;
      next.anim = model.animObject;
      // Stored before the slide starts, unlike the tweens above, so that ended finds its own id
      // even if SlideViews calls it straight away.
      transition_ = next;
      Utility::SlideViews(t, model.animObject.Get(), model.reverseAnimation, ended);
      return;
  }
  // Takes the place of the previous transition. One that moves another view is not killed here,
  // but IsTweening no longer counts it.
  transition_ = next;
}

bool ViewController::IsTweening() const {
  if (!transition_.running) return false;
  // Killed, or gone with its view: the transition has ended without its callback.
  if (!transition_.slide) return transition_.tween.IsActive();
  const engine::Transform* view = transition_.view.Get();
  const engine::Transform* anim = transition_.anim.Get();
  // A slide leaves no tween to ask, so it counts as running while either of the objects it moves
  // is still being tweened. If both objects are gone, it has ended.
  return (view && engine::Tweens::IsTweening(view)) || (anim && engine::Tweens::IsTweening(anim));
}

void ViewController::DropTransitionOf(const engine::Transform* view) {
  // Callers must come here before they destroy the view, while the stored handle can still be
  // matched with it. A transition of another view is left alone.
  if (!view || transition_.view.Get() != view) return;
  transition_.tween.Kill();
  // Cleared by hand, because a killed tween does not run its end callback.
  transition_.running = false;
}

void ViewController::ShowBlockerView() {
  engine::ui::Image* image = UIbgImage.Get();
  if (image) {
    auto* graphic = static_cast<engine::ui::Graphic*>(image);
    // A fade-out still running ends now, with the deactivation it would do at its end.
    engine::Tweens::Complete(graphic);
    engine::ui::UiTweens::Fade(graphic, kBlockerAlpha, kBlockerFadeSeconds);
  }
  // Must follow the Complete above: finishing a fade-out runs its callback, which switches the
  // blocker off, and this switches it on again.
  if (engine::GameObject* blocker = blockerView.Get()) blocker->SetActive(true);
}

void ViewController::HideBlockerView() {
  engine::ui::Image* image = UIbgImage.Get();
  // Without an image there is nothing to fade, so the blocker goes off at once.
  if (!image) {
    if (engine::GameObject* blocker = blockerView.Get()) blocker->SetActive(false);
    return;
  }
  auto* graphic = static_cast<engine::ui::Graphic*>(image);
  engine::Tweens::Complete(graphic);
  // The callback captures the blocker's handle, not the controller, so it still works if the
  // controller goes first and does nothing if the blocker has gone.
  engine::Handle<engine::GameObject> blocker = blockerView;
  engine::ui::UiTweens::Fade(graphic, 0.0f, kBlockerFadeSeconds).OnComplete([blocker] {
    if (engine::GameObject* object = blocker.Get()) object->SetActive(false);
  });
}

// --- Closing --------------------------------------------------------------------------------

void ViewController::Deactivate(const ViewModel& model) {
  if (BaseView* view = model.viewObject.Get()) view->gameObject()->SetActive(false);
}

void ViewController::DestroyViewOf(const ViewModel& model) {
  if (BaseView* view = model.viewObject.Get()) engine::Destroy(view->gameObject());
}

void ViewController::RemoveView() {
  if (!notificationViewStack.empty()) {
    // viewModel shares the record, so it stays valid after the pop. The cache is not touched,
    // which lets the next request for the id reuse the view.
    viewModel = notificationViewStack.back();
    notificationViewStack.pop_back();
    Deactivate(*viewModel);
  } else if (!viewStack.empty()) {
    viewModel = viewStack.back();
    viewStack.pop_back();
    Deactivate(*viewModel);
  }
  // AnyViewShown also counts the spin wheel and the Easter card, so the blocker stays while one of
  // those is open. With both stacks already empty this check still runs.
  if (!AnyViewShown()) HideBlockerView();
}

void ViewController::RemoveViewWithId(View viewId) {
  // The request is dropped, not queued: a caller that still wants the view closed has to ask
  // again.
  if (IsTweening()) return;
  auto it = viewDict.find(viewId);
  if (it != viewDict.end()) {
    viewModel = it->second;
    Deactivate(*viewModel);
    // A cached view that is not stacked passes through harmlessly: it is already inactive and
    // nothing is erased.
    std::erase(viewStack, viewModel);
  }
  if (!AnyViewShown()) HideBlockerView();
}

void ViewController::RemoveAllViews() {
  HideBlockerView();
  for (auto it = viewStack.rbegin(); it != viewStack.rend(); ++it) {
    // A transition may have moved the view, so it goes back to its built position for the next
    // opening. Notification views need no such step, since CreateNotificationView places them each
    // time.
    if (BaseView* view = (*it)->viewObject.Get()) view->transform()->SetLocalPosition((*it)->initialPosition);
    Deactivate(**it);
  }
  viewStack.clear();
  for (auto it = notificationViewStack.rbegin(); it != notificationViewStack.rend(); ++it) Deactivate(**it);
  notificationViewStack.clear();
}

bool ViewController::RemoveViewByNativeBackButton() {
  if (IsTweening()) return false;
  // The order decides what one key press closes: the Easter card, then the top notification view,
  // then the tab panel, then the top ordinary view. Each press stops at the first one found.
  if (EasterCardOpen()) {
    hudPanelViewController->easterViewController.OnCloseCardButtonPress();
    return true;
  }
  if (!notificationViewStack.empty()) {
    // The view closes itself through OnClose, so its own closing steps run. The key counts as used
    // whatever OnClose does.
    if (BaseView* view = notificationViewStack.back()->viewObject.Get())
      view->OnClose();
    else
      RemoveView();  // its object went behind the stack's back: only the record is left
    return true;
  }
  if (tabViewController->IsTabPanelOpen()) {
    tabViewController->Close();
    return true;
  }
  if (!viewStack.empty()) {
    if (BaseView* view = viewStack.back()->viewObject.Get())
      view->OnClose();
    else
      RemoveView();
    return true;
  }
  return false;
}

void ViewController::DestoryView(View viewId) {
  auto it = viewDict.find(viewId);
  if (it == viewDict.end()) return;
  // Before the destruction, so that IsTweening does not go on reporting a transition whose view is
  // going away.
  if (BaseView* view = it->second->viewObject.Get()) DropTransitionOf(view->transform());
  DestroyViewOf(*it->second);
  // With the record forgotten, the next request for the id gets a new one and the view is built
  // from its template again.
  viewDict.erase(it);
}

void ViewController::RemoveNotificationViewObject(NotificationViewType nViewId) {
  auto it = notificationViewDict.find(nViewId);
  if (it == notificationViewDict.end()) return;
  if (BaseView* view = it->second->viewObject.Get()) DropTransitionOf(view->transform());
  DestroyViewOf(*it->second);
  notificationViewDict.erase(it);
}

void ViewController::RemoveViewAndShowBuildButton() {
  if (engine::GameObject* islandHud = isoExpansionHudViewController.Get())
    if (auto* hud = islandHud->GetComponent<IsoExpansionHudViewController>()) hud->SetBuildButton(true);
  RemoveView();
}

// --- Queries --------------------------------------------------------------------------------

bool ViewController::EasterCardOpen() const {
  if (!GameController::HasSharedInstance()) return false;
  GameController& game = GameController::SharedInstance();
  // No Easter event in the scene: no card.
  return game.easterController.Get() && game.IsEasterCardOpen();
}

bool ViewController::AnyViewShown() const {
  return !viewStack.empty() || !notificationViewStack.empty() || tabViewController->IsSpinViewPanelOpen() ||
         EasterCardOpen();
}

bool ViewController::ViewShown(View viewId) const {
  auto it = viewDict.find(viewId);
  // A closed view is still in the cache, so being cached is not enough: its record must also be on
  // the stack.
  return it != viewDict.end() && OnStack(viewStack, it->second);
}

// --- HUD switch -----------------------------------------------------------------------------

void ViewController::ShowIsoExpansionHud() {
  tabViewController->HideTab(false);
  if (engine::GameObject* islandHud = isoExpansionHudViewController.Get()) islandHud->SetActive(true);
  hudPanelViewController->HideHUDBeforeLaunch();
  if (HudMissionBarController* bar = hudPanelViewController->MissionBar()) bar->HideMissionBar();
  // Last, after the HUD and the mission bar have been told to hide, because it switches whole
  // objects off.
  SetPanels(false);
}

void ViewController::ShowMainHud() {
  tabViewController->HideTab(false);
  if (engine::GameObject* islandHud = isoExpansionHudViewController.Get()) islandHud->SetActive(false);
  hudPanelViewController->AnimateHUDonLaunch();
  if (HudMissionBarController* bar = hudPanelViewController->MissionBar()) bar->ShowMissionBar(1.0f);
  SetPanels(true);
}

void ViewController::SetPanels(bool value) {
  if (HudPanelViewController* hud = hudPanelViewController.Get())
    if (engine::GameObject* bar = hud->missionBar.Get()) bar->SetActive(value);
  // The cast reaches the game object behind the column. A null pointer, or a column that is not a
  // component, gives null and is skipped, as are the other two panels when they are unset.
  if (auto* column = dynamic_cast<engine::Component*>(notificationViewController))
    if (engine::GameObject* object = column->gameObject()) object->SetActive(value);
  if (engine::GameObject* tutorial = tutorialViewController.Get()) tutorial->SetActive(value);
}

// --- Life cycle -----------------------------------------------------------------------------

void ViewController::ResetState() {
  RemoveAllViews();
  // Goes through the caches because they also hold the closed views, which are on neither stack.
  for (auto& [id, model] : viewDict) DestroyViewOf(*model);
  for (auto& [id, model] : notificationViewDict) DestroyViewOf(*model);
  viewDict.clear();
  notificationViewDict.clear();
  // The views are going away, so the tracked transition ends here. Its id is kept, and the next
  // one counts on from it.
  transition_.tween.Kill();
  transition_.running = false;
  hudPanelViewController->ResetState();
  if (tabViewController->IsTabPanelOpen()) tabViewController->CloseAllTabs();
}

void ViewController::InitializeNewHud() {
  if (NewHudViewsController* hud = newHudViewsController.Get()) hud->Create();
}

void ViewController::PlayLevelUpgradeAnimation(bool isPrestige) {
  if (LevelUpgradeAnimation* animation = levelUpgradeAnimation.Get()) animation->StartNewAnimation(isPrestige);
}

// --- Back key -------------------------------------------------------------------------------

void ViewController::Update() {
  // Acts on the release, so holding the key down does not close one view after another.
  if (engine::Input::GetKeyUp(engine::kBackKey)) HandleBackKey();
}

void ViewController::HandleBackKey() {
  // Nothing answers the key until the launch has completed.
  if (!GameController::HasSharedInstance() || !GameController::SharedInstance().gameLoaded) return;
  // The subscriber gift's dialogs stand over the views on a canvas of their own.
  if (GameSubscriptionHandler* gift = GameSubscriptionHandler::Instance(); gift && gift->CloseTopDialog()) return;
  if (!RemoveViewByNativeBackButton()) ShowGameQuitDialogue();
}

void ViewController::ShowGameQuitDialogue() {
  // As a bounce view the prompt replaces whatever is open. CreateView may still refuse it, for
  // example over the SiloWelcomeBackView, and then no prompt appears.
  CreateView(GetViewModel(View::GameQuitMessageView, ViewTransition::BounceView));
}
