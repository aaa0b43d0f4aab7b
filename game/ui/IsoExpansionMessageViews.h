#pragma once
// The island's one-button messages: the two refusals of a purchase (too few builder orbs;
// the castle above another building), whose OK opens the build view again, and the
// builder-orb explanation of the island HUD's info button.

#include "game/ui/WarningView.h"

// Shared by the three: a heading, a text and "OK"; the button closes the message.
class IsoExpansionMessageView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressOkButton(); }
  virtual void OnPressOkButton();

 protected:
  virtual const char* HeadingKey() const = 0;
  virtual const char* DescriptionKey() const = 0;
  // Whether the build view opens again once the message is closed.
  virtual bool ReopensBuildView() const { return true; }
};

// View::NotEnoughBuilderOrbsView.
class NotEnoughBuilderOrbsView : public IsoExpansionMessageView {
 protected:
  const char* HeadingKey() const override { return "NotEnoughBuilderOrbsHeading"; }
  const char* DescriptionKey() const override { return "NotEnoughBuilderOrbsDesc"; }
};

// View::CastleNotUpdgradeableView.
class CastleNotUpdgradeableView : public IsoExpansionMessageView {
 protected:
  const char* HeadingKey() const override { return "CastleNotUpgradeableHeading"; }
  const char* DescriptionKey() const override { return "CastleNotUpgradeableDesc"; }
};

// View::builderOrbsInfoView.
class BuilderOrbInfoView : public IsoExpansionMessageView {
 protected:
  const char* HeadingKey() const override { return "BuilderOrbsInfoHeading"; }
  const char* DescriptionKey() const override { return "BuilderOrbsInfoDescription"; }
  bool ReopensBuildView() const override { return false; }
};
