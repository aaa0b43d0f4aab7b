#include "game/farm/TutorialController.h"

#include "game/core/GameController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/ViewController.h"

void TutorialController::StartTutorial() {
  StandInCalls::Record("TutorialController.StartTutorial");
  GameController& gc = GameController::SharedInstance();
  const bool wasTutorial = gc.IsTutorialMode;
  if (wasTutorial) gc.TutorialLastStep();
  gc.TutorialCompleted();
  // The HUD's slide-in left the clone button down for the tutorial to bring in: bring it in.
  if (wasTutorial && gc.viewController)
    if (HudPanelViewController* hud = gc.viewController->hudPanelViewController.Get())
      if (UIAnimateHUD* slide = hud->uiAnimateHUD.Get()) slide->SlideClickerBarIn();
}
