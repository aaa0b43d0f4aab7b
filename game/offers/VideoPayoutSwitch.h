#pragma once
// The silos' time-away payout around a rewarded video. Leaving the game for a video is not
// time away: every offer that plays a video switches the payout off before it, and on again
// afterwards through here, so that all video flows behave alike.
//
// After a shown video the payout comes back on at the first of the ad's close (AdClosed) and
// its reward (GiveRewardOnVideo), and the pause stamp ("ApplicationPauseTime") is set to
// now: whether the application resumes before or after the close, the time spent in the
// video is never paid. Main thread only.

class VideoPayoutSwitch {
 public:
  VideoPayoutSwitch() = delete;

  // Before asking for a video: the payout is switched off.
  static void SwitchOff();
  // The video was shown: the payout comes back on at its close or its reward, whichever is
  // first.
  static void VideoShown();
  // No video after all: the payout is on again at once.
  static void SwitchOn();
};
