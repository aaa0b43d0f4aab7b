/*
 * Assembles the intro's object tree in code and hands the finished pieces to one TapToContinue
 * component. A canvas holds two siblings, a black overlay with the texts and a video surface with
 * its player and controller. Texts are looked up once, during the build. The function only wires
 * things together and starts nothing itself; the caller gets the component back to drive the
 * intro.
 */
#include "game/scenes/IntroScene.h"

#include "engine/anim/VideoPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TapToContinue.h"
#include "game/core/VideoPlayerController.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/Language.h"

namespace intro_scene {

using engine::Color;
using engine::GameObject;
using namespace ui_build;

// Both roots are only stored on the component; nothing here reads, hides or shows them.
TapToContinue* BuildIntro(GameObject* uiRoot, GameObject* worldRoot) {
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("Intro", kIntroSortingOrder);
  GameObject* root = canvas->gameObject();
  Language* language = Language::Instance();
  // Without a Language instance the key itself becomes the text, so the quote would read
  // "GameStartQuote" and the build still completes.
  auto text = [&](const char* key) { return language ? language->GetText(key) : std::string(key); };

  GameObject* overlay = Fill("Overlay", root->transform());
  auto* black = overlay->AddComponent<engine::ui::Image>();
  black->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
  auto* button = overlay->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(black);

  // The quote as the player reads it.
  engine::ui::Text* quote = Label("Text1", overlay->transform(), {0.0f, 40.0f}, {600.0f, 160.0f}, 30, Color::White());
  quote->SetText(text("GameStartQuote"));
  quote->fontStyle = engine::ui::FontStyle::Italic;
  engine::ui::Text* author = Label("Text2", overlay->transform(), {0.0f, -70.0f}, {600.0f, 50.0f}, 22,
                                   Color(0.8f, 0.8f, 0.8f, 1.0f));
  author->SetText(text("GameStartAuthor"));

  // The localised sources the intro keeps switched off, and the faded tap text.
  GameObject* sources = Element("Localized", overlay->transform(), {0.0f, -300.0f}, {600.0f, 60.0f});
  // These three labels get no text here; they reach TapToContinue as Text components.
  engine::ui::Text* quoteSource = Label("QuoteText", sources->transform(), {0.0f, 0.0f}, {600.0f, 60.0f}, 24, Color::White());
  engine::ui::Text* authorSource =
      Label("QuoteAuthorText", sources->transform(), {0.0f, 0.0f}, {600.0f, 60.0f}, 20, Color::White());
  engine::ui::Text* tapText = Label("TapToContinueText", sources->transform(), {0.0f, -60.0f}, {600.0f, 50.0f}, 26,
                                    Color::White());

  // A child of the canvas root, not of the overlay, so the overlay can be switched without taking
  // the video along.
  GameObject* video = Fill("VideoCanvas", root->transform());
  auto* player = video->AddComponent<engine::VideoPlayer>();
  auto* videoController = video->AddComponent<VideoPlayerController>();
  videoController->videoPlayer = player;

  // The fields are filled after AddComponent returns, so code run during that call cannot rely on
  // them.
  auto* intro = root->AddComponent<TapToContinue>();
  intro->UI = uiRoot;
  intro->World = worldRoot;
  intro->text1 = quote->gameObject();
  intro->text2 = author->gameObject();
  intro->blackImage = black;
  intro->overlay = overlay;
  intro->videoCanvas = video;
  intro->quoteText = quoteSource;
  intro->quoteAuthorText = authorSource;
  intro->taptoContText = tapText;
  intro->videoPlayerController = videoController;
  return intro;
}

}  // namespace intro_scene
