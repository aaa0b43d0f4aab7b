/*
 * A repeating routine calls CheckNews, which reads the current level's next number from the
 * database, finds that number's row and, once progress reaches the row's percentage, creates the
 * bubble and stores the following number. The database is the authority: currentNewsCount is
 * refilled from it at each look, so a change of level needs no reset.
 */
#include "game/online/NewsController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"

void NewsController::SetNewsFrequencyData(std::shared_ptr<NewsFrequencyData> data) {
  if (!data) throw std::invalid_argument("a news frequency row must not be null");
  // Read before the move: inside the Add call the pointer could already be emptied when its number
  // is read.
  const int number = data->newsNumber;
  newsFrequencyData.Add(number, std::move(data));
}

std::string NewsController::NewsCountKey(int woolLevel) { return "NewsCountPerLevelKey" + std::to_string(woolLevel); }

int NewsController::StoredNewsCount(int woolLevel) {
  const int stored = DatabaseManager::GetInt(NewsCountKey(woolLevel), 1);
  if (stored >= 1) return stored;
  // The bad value is not overwritten here, so the warning returns at each look until an item is
  // listed and a new number stored.
  engine::Log::Warning("News: the stored news number " + std::to_string(stored) + " of wool level " +
                       std::to_string(woolLevel) + " is not a news number; the level's news starts again at 1");
  return 1;
}

void NewsController::CreateNewsPackage() {
  if (started) return;
  GameController& gc = GameController::SharedInstance();
  RoutineRunner& runner = *gc.isoController->isoRef->routineRunner;
  started = true;
  runner.StartCoroutine(SpawnNewsPackage(this, alive, kNewsDelay));
}

engine::Routine NewsController::SpawnNewsPackage(NewsController* self, std::weak_ptr<const bool> alive, float delay) {
  for (;;) {
    co_await engine::WaitForSeconds(delay);
    // Tested after the wait and before self is used, since the controller may have been destroyed
    // meanwhile.
    if (alive.expired()) co_return;
    self->CheckNews();
  }
}

bool NewsController::CheckNews() {
  if (!GameController::HasSharedInstance()) return false;
  GameController& gc = GameController::SharedInstance();
  LevelProgressionController* levels = gc.levelProgressionController.Get();
  NotificationController* notifications = gc.notificationController.Get();
  if (!levels || !notifications) return false;

  const int level = levels->WoolLevel();
  currentNewsCount = StoredNewsCount(level);
  if (notifications->NotificationAddedCount(NotificationType::NewsNotification) != 0) return false;
  // With rows 1, 2 and 4 the size is 3: number 3 passes this test but finds no row below, and 4
  // would end here.
  if (int(newsFrequencyData.Size()) < currentNewsCount) return false;  // the level's series is over
  const std::shared_ptr<NewsFrequencyData>* row = newsFrequencyData.Find(currentNewsCount);
  if (!row || !*row) {
    // The insert succeeds once per level and number, so a gap is logged once instead of at every
    // look.
    if (reportedGaps.insert({level, currentNewsCount}).second)
      engine::Log::Error("News: the news table has no row " + std::to_string(currentNewsCount) +
                         "; no further news at wool level " + std::to_string(level));
    return false;
  }
  if ((*row)->percentageFarmValueNeeded > levels->GetLevelProgressInPercentage()) return false;

  // The bubble comes before the stored number: if creating it throws, the same item is tried again
  // at the next look.
  notifications->CreateNewsNotification(currentNewsCount);
  ++currentNewsCount;
  DatabaseManager::SetInt(NewsCountKey(level), currentNewsCount);
  return true;
}
