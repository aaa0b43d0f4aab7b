/*
 * Shared helpers for the game: number text for the interface, culture-fixed parsing, JSON and
 * key-value conversion, weighted picks, view animations, stored player dates and counters, and
 * device and file calls. Parsing of data goes through the invariant culture, while displayed
 * numbers and stored dates use the current one. Amounts are first reduced by thousands, then
 * formatted, then given a name from lists that are built on first use and rebuilt after a reset is
 * requested. Views move through one replaceable set of motion functions, so a test can swap them
 * and ResetStatics puts the tweens back. The dated records live in the save store, and the install
 * tiers are worked out from the install date kept there.
 */
#include "game/core/Utility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Texture.h"
#include "engine/core/UrlEscape.h"
#include "engine/objects/Engine.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

#include "engine/core/Crypto.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::Culture;

// --- scrambler ---

std::u16string Scramble(const std::u16string& text, std::int32_t key) {
  // Only the low 16 bits of the key count, so a key that is a multiple of 65536 leaves the text
  // unchanged. XOR undoes itself: a second pass with the same key gives the first text back, which
  // is why Encrypt also decodes. With key 1, 'A' (0x41) becomes 0x40 and then 0x41 again.
  const auto mask = char16_t(std::uint32_t(key) & 0xFFFF);
  std::u16string out;
  out.reserve(text.size());
  for (char16_t unit : text) out += char16_t(unit ^ mask);
  return out;
}

// --- number text ---

constexpr int kNotationCount = 19;

// "N0" .. "N15" made once: the HUD formats its counters every frame.
const std::string& NumberFormat(int digits) {
  // A function-local static is built on the first call and, by the language rules, only once even
  // if several threads arrive together.
  static const auto formats = [] {
    std::array<std::string, 16> f;
    for (int i = 0; i < 16; ++i) f[std::size_t(i)] = fmt::format("N{}", i);
    return f;
  }();
  // The clamp keeps the index inside the 16 entries: -1 reads as "N0" and 20 as "N15".
  return formats[std::size_t(std::clamp(digits, 0, 15))];
}

// Trailing zeros off, then a decimal separator left bare; the first character stays.
std::string TrimmedNumber(std::string text, const Culture& culture) {
  // Expects text that has decimals, since the loop does not look for a separator before it drops
  // zeros: "100" would shrink to "1". NumberText therefore returns earlier when no digits were
  // asked for. "1,250.00" becomes "1,250." here and "1,250" after the separator check; "0.000"
  // ends as "0".
  std::size_t end = text.size();
  while (end > 1 && text[end - 1] == '0') --end;
  const std::string& separator = culture.GetSymbols().decimalSeparator;
  if (end > separator.size() && text.compare(end - separator.size(), separator.size(), separator) == 0)
    end -= separator.size();
  text.resize(end);
  return text;
}

// The result is a view into the caller's text, so it must not outlive it. Only the six ASCII
// blanks count.
std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Empty pieces are kept, so there is at least one piece even for empty text;
// RuniOSIAPRatingCompatiblity reads parts[0] on the strength of that. "a;;b" gives "a", "" and
// "b". The pieces are views and need the source text to stay alive.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// --- view motion ---

// Views slide on the engine's tweens; tests may put a recording motion in their place.
Utility::ViewMotion TweenMotion() {
  Utility::ViewMotion motion;
  motion.moveLocalX = [](engine::Transform& target, float toX, float seconds, bool snapping,
                         std::function<void()> done) {
    auto tween = engine::TransformTweens::LocalMoveX(&target, toX, seconds, snapping);
    // An empty callback is not handed on, as calling an empty std::function throws.
    if (done) tween.OnComplete(std::move(done));
  };
  motion.scaleTo = [](engine::Transform& target, glm::vec3 to, float seconds, Utility::ViewMotion::Ease ease,
                      std::function<void()> done) {
    auto tween = engine::TransformTweens::Scale(&target, to, seconds);
    switch (ease) {
      case Utility::ViewMotion::Ease::Default: break;  // the library's own default
      case Utility::ViewMotion::Ease::Linear: tween.SetEase(engine::Ease::Linear); break;
      case Utility::ViewMotion::Ease::InBounce: tween.SetEase(engine::Ease::InBounce); break;
      case Utility::ViewMotion::Ease::OutBounce: tween.SetEase(engine::Ease::OutBounce); break;
    }
    if (done) tween.OnComplete(std::move(done));
  };
  motion.removeTopView = [] { ViewController::Instance().RemoveView(); };
  return motion;
}

// Returns a reference to the one motion set, built on first use. SetViewMotion and ResetStatics
// assign through it, so a change reaches the next slide.
Utility::ViewMotion& Motion() {
  static Utility::ViewMotion motion = TweenMotion();
  return motion;
}

// Takes effect at once, without a tween; the slides use it to set their starting point.
void MoveLocalXBy(engine::Transform& target, float by) {
  glm::vec3 position = target.localPosition();
  position.x += by;
  target.SetLocalPosition(position);
}

// The view bounce of a one-pass view sequence: from half size to 0.95, 1.05 and 1 in
// 12 %, 5 % and 5 % of the duration.
void PlayViewBounce(engine::Transform& view, float duration) {
  using Ease = Utility::ViewMotion::Ease;
  // The half size is set immediately, then each scale step starts the next one from its completion
  // callback. With a duration of 1 the steps take 0.12, 0.05 and 0.05 seconds, so the bounce ends
  // after 0.22 of the duration.
  view.SetLocalScale(glm::vec3(0.5f));
  // The callbacks run later, when the view may already be destroyed. They ask the handle again
  // each time and end the chain when it gives null; a captured pointer would dangle.
  engine::Handle<engine::Transform> handle(&view);
  Motion().scaleTo(view, glm::vec3(0.95f), 0.12f * duration, Ease::Linear, [handle, duration] {
    engine::Transform* first = handle.Get();
    if (!first) return;
    Motion().scaleTo(*first, glm::vec3(1.05f), 0.05f * duration, Ease::InBounce, [handle, duration] {
      if (engine::Transform* second = handle.Get())
        Motion().scaleTo(*second, glm::vec3(1.0f), 0.05f * duration, Ease::OutBounce, nullptr);
    });
  });
}

// --- dated records ---

// Whole days since the stored install date, nothing when there is none. A text that does
// not read as a date counts as the earliest date, so such a player reads as long-standing.
std::optional<int> DaysSinceInstall() {
  // The date is read with the current culture, the same one SetInstallDate writes with. A date
  // ahead of the clock gives zero or a negative count, which the callers put in their lowest tier.
  const std::string stored = Utility::GetInstallDate();
  if (stored.empty()) return std::nullopt;
  const engine::DateTime installed =
      Culture::Current()->TryParseDateTime(stored).value_or(engine::DateTime::MinValue());
  return (engine::DateTime::Now() - installed).Days();
}

// The Utc kind matters: both time stamp conversions measure from this point and convert to or from
// local time around it.
const engine::DateTime& UnixEpoch() {
  static const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
  return epoch;
}

}  // namespace

// --- scramblers ---

std::u16string Utility::Encrypt(const std::u16string& text, std::int32_t key) { return Scramble(text, key); }

std::u16string Utility::EncryptQTV(const std::u16string& text, std::int32_t key) { return Scramble(text, key); }

// --- number text ---

namespace {
// The three overloads differ only in where small values switch to three digits.
template <class T>
std::string NumberText(T value, int digits, bool small, std::string& last) {
  // Small values override the digits the caller asked for, so 0.25 with 0 digits still shows as
  // "0.25" and not as a rounded whole number.
  if (small) digits = 3;
  const auto culture = Culture::Current();
  std::string text = culture->ToString(value, NumberFormat(digits));
  // Keeps the text before trimming: for 0.25 this stores "0.250" while the caller receives "0.25".
  // All three overloads write to the same string.
  last = text;
  if (digits <= 0) return text;
  return TrimmedNumber(std::move(text), *culture);
}
}  // namespace

// Negative values are below 1 as well, so they also get three digits before trimming: -5 is
// formatted as "-5.000" and returned as "-5".
std::string Utility::ToNumberString(double value, int digits) {
  return NumberText(value, digits, value < 1, tempNumberString);
}

std::string Utility::ToNumberString(float value, int digits) {
  return NumberText(value, digits, value < 1, tempNumberString);
}

// An integer has no fraction to lose, so only zero and negatives take the three-digit route here,
// and trimming brings them back to whole numbers.
std::string Utility::ToNumberString(int value, int digits) {
  return NumberText(value, digits, value <= 0, tempNumberString);
}

std::string Utility::ConvertToUIString(double value, bool shortPostFix) {
  // The reduction below would never end for an infinity and names nothing for NaN.
  if (!std::isfinite(value)) return Culture::Current()->ToString(value);
  // Below ten million the amount is written out in full with no name. Any negative amount passes
  // this test too, whatever its size.
  if (value < 10'000'000) return ToNumberString(value, 0);
  double a = value;
  int power = -3;
  // Each pass adds 3 to the power and stops before the amount would drop below 1. For 12,500,000
  // the amount goes to 12,500 and then 12.5 while the power runs 0, 3, 6, giving "12.5" and the
  // name for power 6. The power starts at -3 because the last, rejected step is counted too.
  for (;;) {
    const double b = a * 0.001;
    power += 3;
    if (b < 1) break;
    a = b;
  }
  std::string text = ToNumberString(a, 3);
  text += ' ';
  text += GetCurrencyNamePostFix(power, shortPostFix);
  return text;
}

std::string Utility::ConvertToUIHUDString(double value, bool shortPostFix) {
  // Without this, zero would take the two-decimal format and show as "0.00".
  if (value == 0) return "0";
  const auto culture = Culture::Current();
  // Must come before PlanHudAmount, whose loop would not end for an infinity.
  if (!std::isfinite(value)) return culture->ToString(value);
  const HudAmount amount = PlanHudAmount(value);
  std::string text = culture->ToString(amount.shown, NumberFormat(amount.decimals));
  // A power of 5 or less means the amount was not reduced, so no name belongs behind it. Decimals
  // are not trimmed here: 12,500,000 shows as "12.500" plus its name, which keeps the width
  // steadier than in ConvertToUIString.
  if (amount.power <= 5) return text;
  text += ' ';
  text += GetCurrencyNamePostFix(amount.power, shortPostFix);
  return text;
}

Utility::HudAmount Utility::PlanHudAmount(double value) {
  // Negative amounts of any size leave here as well, in full and with two decimals.
  if (value < 1000) return {value, 2, 0};
  // Reduced by multiplying with 0.001 (never dividing by 1000), as the amounts have always
  // been shown.
  double m = value * 0.001;
  double a;
  int power = 0;
  // The variable a trails one step behind m, so when m falls below 1, a still holds the last
  // amount of at least 1. For 12,500,000, m goes 12,500, 12.5, 0.0125 and a ends at 12.5 with
  // power 6.
  do {
    a = m;
    m *= 0.001;
    power += 3;
  } while (m >= 1);
  // 250,000 stops at power 3 and is returned unreduced with no decimals, so thousands are spelled
  // out and names begin at power 6.
  if (power <= 5) return {value, 0, power};
  return {a, 3, power};
}

void Utility::EnsureNotations() {
  // Building is put off until a name is needed; a reset only raises a flag, and the next lookup
  // sees it and reads the names again from the language.
  if (notationsBuilt && !resetCurrencyStringsNotations) return;
  resetCurrencyStringsNotations = false;
  notationsBuilt = false;  // stays so if a lookup throws, and the next use tries again
  // An earlier attempt may have thrown halfway, and appending to its leftovers would shift the
  // names. Both lists are filled in step, so entry k - 1 in either holds the text for number k.
  currencyStringsShortNotations.clear();
  currencyStringsFullNotations.clear();
  const Language* language = Language::Instance();
  for (int k = 1; k <= kNotationCount; ++k) {
    currencyStringsShortNotations.push_back(language->StringForKey("CurrencyShortNotations", k));
    currencyStringsFullNotations.push_back(language->StringForKey("CurrencyLongNotations", k));
  }
  notationsBuilt = true;
}

std::string Utility::GetCurrencyNamePostFix(int powerOfTen, bool isShort) {
  EnsureNotations();
  // Maps powers to names counted from 1: 6 gives 1, 9 gives 2 and 60 gives 19. From there on the
  // cap below keeps the index at the last name, so the lookup stays inside the list.
  int index = powerOfTen >= 1 && powerOfTen <= 5 ? 1 : (powerOfTen - 3) / 3;
  if (index >= kNotationCount) index = kNotationCount;
  if (index < 1) index = 1;  // below millions there is no name of its own
  const auto& names = isShort ? currencyStringsShortNotations : currencyStringsFullNotations;
  return names[std::size_t(index - 1)];
}

void Utility::ResetCurrencyStringsNotations() { resetCurrencyStringsNotations = true; }

double Utility::CeilValue(double value) { return std::ceil(value); }
double Utility::FloorValue(double value) { return std::floor(value); }

// --- lenient parsing ---

double Utility::toDouble(std::string_view text) {
  // Empty text and a lone "-" stand for no value and read as 0; other text goes to the parser. The
  // invariant culture keeps "1.5" the same number whatever language the device uses. The other
  // lenient readers follow the same two rules.
  if (text.empty() || text == "-") return 0;
  return Culture::Invariant()->ParseDouble(text);
}

float Utility::toFloat(std::string_view text) {
  if (text.empty() || text == "-") return 0;
  return Culture::Invariant()->ParseFloat(text);
}

int Utility::toInt(std::string_view text) {
  if (text.empty() || text == "-") return 0;
  // Cuts at the first point instead of rounding, so "12.9" gives 12 and "-0.5" gives 0. Without a
  // point, find returns npos and the whole text is used.
  return Culture::Invariant()->ParseInt32(text.substr(0, text.find('.')));
}

char32_t Utility::toChar(std::string_view text) {
  if (text.empty() || text == "-") return U'\0';
  const std::u16string units = engine::Utf8ToUtf16(text);
  // A single unit is a character only if it is not half of a surrogate pair.
  if (units.size() == 1 && !(units[0] >= 0xD800 && units[0] <= 0xDFFF)) return units[0];
  // A high half followed by a low half joins into one code point: D83D and DE00 give 0x10000 +
  // 0xF400 + 0x200 = 0x1F600. Anything else, such as two ordinary letters, throws.
  if (units.size() == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
    return 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
  throw engine::FormatError("\"" + std::string(text) + "\" is not one character");
}

glm::vec3 Utility::ToVector3(std::string_view text) {
  if (text.empty() || text == "-") return glm::vec3(0.0f);
  // The surrounding brackets are optional and come off only as a pair: "(1:2.5:-3)" and "1:2.5:-3"
  // read the same.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  const auto parts = Split(text, ':');
  // Guards the three reads below. Pieces after the third are ignored.
  if (parts.size() < 3) throw engine::FormatError("\"" + std::string(text) + "\" is not x:y:z");
  const auto& culture = *Culture::Invariant();
  return glm::vec3(culture.ParseFloat(parts[0]), culture.ParseFloat(parts[1]), culture.ParseFloat(parts[2]));
}

std::string Utility::TrimBundleVersionString(std::string_view text) {
  std::string out;
  for (char c : TrimBlanks(text))
    if (c != '.') out += c;
  return out;
}

// Unlike toInt, this gives empty text and "-" no special meaning and does not cut off decimals.
std::int64_t Utility::ParseWhole(std::string_view text) { return Culture::Invariant()->ParseInt64(text); }

double Utility::ParseDecimal(std::string_view text) { return Culture::Invariant()->ParseDouble(text); }

bool Utility::ParseBool(std::string_view text) {
  std::string lower(TrimBlanks(text));
  // Lowers ASCII letters only, so the result does not depend on the culture; the error message
  // still quotes the text as it came.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw engine::FormatError("\"" + std::string(text) + "\" is not True or False");
}

// --- collections and JSON ---

std::string Utility::ToJSON(const engine::Json& value) { return engine::ToJsonText(value); }

// Text that does not parse becomes a JSON null, the same result as the text "null". ToDictionary
// and ToList then turn it into nullopt.
engine::Json Utility::ParseJSON(std::string_view text) { return engine::TryParseJson(text).value_or(nullptr); }

// Null means absent and gives nullopt, any other kind but an object throws. The members are
// copied, so the result does not depend on the given value staying alive. ToList does the same for
// arrays.
std::optional<engine::Json::object_t> Utility::ToDictionary(const engine::Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw std::invalid_argument(std::string("ToDictionary: a JSON ") + value.type_name());
  return value.get_ref<const engine::Json::object_t&>();
}

std::optional<engine::Json::array_t> Utility::ToList(const engine::Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) throw std::invalid_argument(std::string("ToList: a JSON ") + value.type_name());
  return value.get_ref<const engine::Json::array_t&>();
}

std::string Utility::ValueText(const engine::Json& value) {
  if (value.is_null()) return {};
  // Strings come back bare; going through the JSON writer would add quotes and escapes.
  if (value.is_string()) return value.get<std::string>();
  return engine::ToJsonText(value);
}

Utility::StringMap Utility::CustomStringtoDictionary(std::string_view text) {
  StringMap out;
  for (std::string_view part : Split(text, ';')) {
    const auto pieces = Split(part, '=');
    // Only pieces with exactly one '=' count, so "a=1;b;c=2=3;d=" yields a with "1" and d with an
    // empty value. This also drops the empty piece after a trailing ';'.
    if (pieces.size() != 2) continue;
    std::string key(pieces[0]);
    if (out.find(key) != out.end()) throw std::invalid_argument("key-value text: repeated key \"" + key + "\"");
    out.emplace(std::move(key), std::string(pieces[1]));
  }
  return out;
}

// --- weighted picks ---

int Utility::GetRandomProbabilityIndex(std::span<const float> weights) {
  // The draw is on a scale of about 100, so the weights are meant as percentages. With 20, 30 and
  // 50, a draw of 35 passes 20 and stops at 50, giving index 1. A draw above the sum of the
  // weights falls through to index 0.
  const float r = engine::Random::Range(0.0f, 101.0f);
  float total = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    if (total >= r) return int(i);
  }
  return 0;
}

int Utility::GetRandomProbabilityIndexWithMaxBound(std::span<const float> weights) {
  float total = 0;
  for (float w : weights) total += w;
  // Here the range follows the sum, so the weights need not add up to 100. With 2 and 3 the draw
  // lies between 1 and 5.1: a draw of 4 gives index 1.
  const float r = engine::Random::Range(1.0f, total + 0.1f);
  float running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running >= r) return int(i);
  }
  // Reached by a draw just above the sum, and also by an empty list, so a caller must check for
  // emptiness before using the index.
  return 0;
}

// --- views ---

void Utility::RemoveAllChildren(engine::Transform* parent) {
  if (!parent) return;
  // The loop walks its own copy of the list, so destroying a child cannot disturb the iteration.
  const std::vector<engine::Transform*> children = parent->Children();
  for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

void Utility::SlideView(engine::Transform* view, bool slideBack, bool bringToFront, std::function<void()> callBack) {
  // Without a view the callback is not called either, so nothing that must happen may depend on it
  // in that case.
  if (!view) return;
  const float offset = slideBack ? Constants::BoundOffsetForAnimation : -Constants::BoundOffsetForAnimation;
  // A view coming to the front is first set back by the offset, so the slide ends where it stood.
  // Otherwise the slide starts where it stands and ends one offset away.
  if (bringToFront) MoveLocalXBy(*view, -offset);
  Motion().moveLocalX(*view, view->localPosition().x + offset, 0.3f, true, std::move(callBack));
}

void Utility::SlideViews(engine::Transform* bringToFront, engine::Transform* hideView, bool slideBack,
                         std::function<void()> callBack) {
  const float bound = Constants::BoundOffsetForAnimation;
  if (slideBack) {
    if (bringToFront) {
      // This shift cancels the one SlideView makes for a view brought to the front. The view
      // therefore starts from its present place and ends one bound further: parked at -bound, it
      // finishes at 0.
      MoveLocalXBy(*bringToFront, bound);
      SlideView(bringToFront, true, true, std::move(callBack));
    }
    // Runs right after the slide is started, not when it ends. hideView plays no part on this
    // path.
    Motion().removeTopView();
    return;
  }
  if (bringToFront) {
    // Parks the view two bounds away; the completion callback below brings it back by the same
    // distance after 0.15 seconds. The two amounts must stay equal or the view ends up displaced.
    MoveLocalXBy(*bringToFront, 2 * bound);
    engine::Handle<engine::Transform> handle(bringToFront);
    Motion().scaleTo(*bringToFront, bringToFront->localScale() * 1.1f, 0.15f, ViewMotion::Ease::Default,
                     [handle, bound] {
                       engine::Transform* view = handle.Get();
                       if (!view) return;
                       view->SetLocalScale(view->localScale() * 0.99f);
                       MoveLocalXBy(*view, -2 * bound);
                     });
    PlayViewBounce(*bringToFront, 1.0f);
  }
  // On the forward path the callback belongs to the hidden view's slide, so it is called only if
  // there is a hideView.
  SlideView(hideView, false, false, std::move(callBack));
}

void Utility::PlayNotificationViewAnimation(engine::ui::Image* image) {
  if (!image) return;
  engine::Transform* t = image->transform();
  // One loop per image: a second call would otherwise stack another endless loop on it.
  engine::Tweens::Kill(image);
  // The fades act on the image and the rotations on its transform, so both are cleared.
  engine::Tweens::Kill(t);
  engine::Sequence loop = engine::Tweens::NewSequence();
  for (int i = 0; i < 6; ++i) {
    // The swings shrink and speed up: the first goes to 65 degrees with a base time of 0.3
    // seconds, the sixth to 35 degrees with about 0.1.
    const float angle = 65.0f - 6.0f * float(i);
    const float seconds = 0.3f * std::pow(0.8f, float(i));
    // One swing goes out, across to the other side and back to the middle. The shares 0.5, 1 and
    // 0.5 keep the speed even, as the crossing is twice as long, and make a swing last twice its
    // base time.
    for (auto [z, part] : {std::pair{angle, 0.5f}, std::pair{-angle, 1.0f}, std::pair{0.0f, 0.5f}})
      loop.Append(engine::TransformTweens::Rotate(t, {0, 0, z}, seconds * part, engine::RotateMode::Shortest)
                      .SetEase(engine::Ease::InOutSine));
  }
  loop.AppendInterval(3.0f);
  for (int i = 0; i < 8; ++i) {
    loop.Append(engine::ui::UiTweens::Fade(static_cast<engine::ui::Graphic*>(image), 0.0f, 0.2f));
    loop.Append(engine::ui::UiTweens::Fade(static_cast<engine::ui::Graphic*>(image), 1.0f, 0.2f));
  }
  // The loop has no end of its own. Naming the image as its target is what lets the Kill call at
  // the top find it on the next call.
  loop.SetTarget(engine::TweenTarget(image)).SetDelay(3.0f).SetLoops(-1);
}

engine::Sequence Utility::GetHudViewAnimationSequence(engine::Transform* view, glm::vec3 finalPos, float duration,
                                                      int loops, float startDelay) {
  // The sequence is returned paused, so the caller has to start it; the two builders below do the
  // same.
  engine::Sequence sequence = engine::Tweens::NewSequence(/*paused=*/true);
  sequence.Append(engine::TransformTweens::LocalMove(view, finalPos, duration).SetEase(engine::Ease::OutBack));
  // Appended behind the move, so the pause follows each move rather than coming before the first.
  sequence.AppendInterval(startDelay);
  sequence.SetLoops(loops);
  return sequence;
}

engine::Sequence Utility::GetAnimationSequence(engine::Transform* view, int loops, float interval, float,
                                               float duration) {
  // The view shrinks when this is called, not when the returned sequence is played. The steps
  // match PlayViewBounce, but as one sequence that can loop with a rest between rounds. The
  // unnamed float has no effect.
  view->SetLocalScale(glm::vec3(0.5f));
  engine::Sequence sequence = engine::Tweens::NewSequence(/*paused=*/true);
  sequence.Append(engine::TransformTweens::Scale(view, 0.95f, 0.12f * duration).SetEase(engine::Ease::Linear));
  sequence.Append(engine::TransformTweens::Scale(view, 1.05f, 0.05f * duration).SetEase(engine::Ease::InBounce));
  sequence.Append(engine::TransformTweens::Scale(view, 1.0f, 0.05f * duration).SetEase(engine::Ease::OutBounce));
  sequence.AppendInterval(interval);
  sequence.SetLoops(loops);
  return sequence;
}

engine::Sequence Utility::GetNotificationAnimationSequence(engine::Transform* view, glm::vec3, glm::vec3, int loops,
                                                           float, float, float duration) {
  // Also applied at once. The two vectors and two floats without names are ignored: the move goes
  // to the fixed point set below.
  view->SetLocalScale(glm::vec3(0.1f));
  engine::Sequence sequence = engine::Tweens::NewSequence(/*paused=*/true);
  sequence.Append(engine::TransformTweens::Move(view, {0.0f, 8.0f, 0.0f}, duration).SetEase(engine::Ease::OutSine));
  sequence.SetLoops(loops);
  // The scale lasts the whole sequence, loops included.
  const float whole = loops < 0 ? duration : duration * float(std::max(1, loops));
  sequence.Insert(0.0f, engine::TransformTweens::Scale(view, 1.0f, whole).SetEase(engine::Ease::OutSine));
  return sequence;
}

void Utility::ChangeInteractions(bool enable, engine::ui::Button* button) {
  if (!button) return;
  button->SetInteractable(enable);
  // Only direct children with an image are tinted. Enabling sets them to plain white, so a tint
  // they had before is not brought back.
  for (engine::Transform* child : button->transform()->Children())
    if (auto* image = child->gameObject()->GetComponent<engine::ui::Image>())
      image->SetColor(enable ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

void Utility::SetViewMotion(ViewMotion motion) {
  // Gaps are filled with the tween versions, so callers of Motion() can use any member without
  // checking it. Passing an empty set restores all three defaults.
  ViewMotion defaults = TweenMotion();
  if (!motion.moveLocalX) motion.moveLocalX = std::move(defaults.moveLocalX);
  if (!motion.scaleTo) motion.scaleTo = std::move(defaults.scaleTo);
  if (!motion.removeTopView) motion.removeTopView = std::move(defaults.removeTopView);
  Motion() = std::move(motion);
}

// --- dated records ---

void Utility::SetInstallDate() {
  // The first date stays for good; later calls change nothing, so this can be called on each
  // start.
  if (!GetInstallDate().empty()) return;
  DatabaseManager::SetString(Constants::INSTALL_DATE, Culture::Current()->ToString(engine::DateTime::Now()));
  DatabaseManager::Save();
}

std::string Utility::GetInstallDate() { return DatabaseManager::GetString(Constants::INSTALL_DATE, ""); }

std::string Utility::GetInstallDateTier() {
  const std::optional<int> days = DaysSinceInstall();
  // The counts are whole days elapsed: 0 gives "Day1", 1 to 6 "Days2-7", 7 to 13 "Days7-14", 14 to
  // 29 "Days14-30" and 30 or more "Days30+". A missing date counts as new.
  if (!days || *days < 1) return "Day1";
  if (*days < 7) return "Days2-7";
  if (*days < 14) return "Days7-14";
  if (*days <= 29) return "Days14-30";
  return "Days30+";
}

std::string Utility::GetHSTagOnDaysSpent() {
  const std::optional<int> days = DaysSinceInstall();
  // Up to 7 days is "New", 8 to 29 "Amateur", 30 and more "Expert". An unreadable date reads as
  // very old and lands in "Expert".
  if (!days || *days < 8) return "New";
  if (*days >= 30) return "Expert";
  return "Amateur";
}

void Utility::SetSpendingDate() {
  // Overwrites the former date, unlike SetInstallDate, so the store holds the latest one.
  DatabaseManager::SetString(Constants::SPENDING_DATE, Culture::Current()->ToString(engine::DateTime::Now()));
  DatabaseManager::Save();
}

std::string Utility::GetSpendingDate() { return DatabaseManager::GetString(Constants::SPENDING_DATE, ""); }

void Utility::SetIAPCount() {
  std::int32_t count = 0;
  try {
    count = DatabaseManager::GetInt(Constants::LifeTimeiAPCount, 0);
  } catch (const engine::FormatError&) {
    // A counter that no longer reads as a number starts again rather than failing the grant.
    DebugUtility::LogWarning("LifeTimeiAPCount is not a number; counting from 0");
  }
  // At the largest value the counter stays put, since a signed overflow is undefined behaviour.
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
  DatabaseManager::SetInt(Constants::LifeTimeiAPCount, count);
  DatabaseManager::Save();
}

bool Utility::GetActivatedUser() {
  try {
    return DatabaseManager::GetBool(Constants::ActivatedUser, false);
  } catch (const engine::FormatError&) {
    // A stored value that does not read as a bool counts as not activated.
    return false;
  }
}

void Utility::SetActivatedUser() {
  DatabaseManager::SetBool(Constants::ActivatedUser, true);
  DatabaseManager::Save();
}

engine::DateTime Utility::UnixTimeStampToDateTime(double milliseconds) {
  try {
    // Takes milliseconds, whereas DateTimeToUnixTimestamp returns seconds, so a round trip needs a
    // factor of 1000. The result is in local time.
    return UnixEpoch().AddMilliseconds(milliseconds).ToLocalTime();
  } catch (const std::overflow_error&) {
    // std::out_of_range is a logic_error, so a handler for std::runtime_error, which would have
    // caught the overflow, does not catch this.
    throw std::out_of_range("Unix time stamp out of range");
  }
}

double Utility::DateTimeToUnixTimestamp(const engine::DateTime& value) {
  return (value.ToUniversalTime() - UnixEpoch()).TotalSeconds();
}

// --- device, mail and screenshots ---

std::string Utility::GetBundleVersion() { return Configs::BundleVersion(); }

std::string Utility::FeedbackMailURL() {
  const engine::Device& device = engine::Device::Current();
  // The labels are already percent-encoded (%3A%20 is a colon and a space), and the values go into
  // the link exactly as given here. Free text such as the device model is therefore escaped first;
  // a new field of that kind needs the same.
  const std::pair<std::string_view, std::string> fills[] = {
      {"_Version_", "Version%3A%20" + GetBundleVersion()},
      {"_OS_", "OS%3A%20" + device.PlatformName()},
      {"_Platform_", "Platform%3A%20Google%20Play"},
      {"_Device_", "Device%3A%20" + engine::UriDataEscape(device.DeviceModel())},
      {"_Memory_", "Memory%3A%20" + std::to_string(device.SystemMemorySize())},
      {"_Language_", "Language%3A%20" + device.SystemLanguage()},
      {"_GPU_", "GPU%3A%20" + engine::UriDataEscape(device.GraphicsDeviceName())},
      {"_Rated_", "Rated%3A%20"},
      {"_Level_", "Level%3A%20"},
  };
  return FillPlaceholders(Constants::feedbackURL, fills);
}

std::string Utility::FillPlaceholders(std::string_view link, std::span<const std::pair<std::string_view, std::string>> fills) {
  // One pass over the template, so a filled text that happens to hold a placeholder name is
  // never filled in turn.
  std::string out;
  std::size_t i = 0;
  while (i < link.size()) {
    bool filled = false;
    // The first match in the list wins, so a placeholder that begins with another one must stand
    // before it. Placeholders must not be empty, because the position would then not advance.
    for (const auto& [placeholder, text] : fills) {
      if (link.compare(i, placeholder.size(), placeholder) == 0) {
        out += text;
        i += placeholder.size();
        filled = true;
        break;
      }
    }
    if (!filled) out += link[i++];
  }
  return out;
}

void Utility::OpenFeedbackURL() { engine::Device::Current().OpenURL(FeedbackMailURL()); }

bool Utility::IsAppInstalled(std::string_view packageId) {
  (void)packageId;
  return false;
}

std::optional<std::vector<std::string>> Utility::GetCVInstalledApps() { return std::nullopt; }

std::string Utility::GetiOSVersion() {
  std::string text = engine::Device::Current().OperatingSystem();
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  // The order matters: were "os" removed before "ios", "ios 11.2" would keep a stray "i". "iPhone
  // OS 10.3.1" loses "iphone", then "os", then the spaces, and ends as "10.3.1".
  for (std::string_view word : {"ios", "iphone", "os", " "}) {
    for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.erase(at, word.size());
  }
  return text;
}

bool Utility::RuniOSIAPRatingCompatiblity() {
  const std::string version = GetiOSVersion();
  const auto parts = Split(version, '.');
  const auto& culture = *Culture::Invariant();
  const std::optional<int> major = culture.TryParseInt32(parts[0]);
  // True from 10.3 on: "10.3.1" and "11" pass, "10.2" and a bare "10" do not. Text that does not
  // start with a whole number gives false.
  if (!major) return false;
  if (*major > 10) return true;
  if (*major < 10 || parts.size() < 2) return false;
  const std::optional<int> minor = culture.TryParseInt32(parts[1]);
  return minor && *minor > 2;
}

void Utility::AddTransparencyForColor(engine::Texture& screenshot) {
  if (screenshot.Pixels().size() < 4) throw std::invalid_argument("AddTransparencyForColor: fewer than four pixels");
  std::vector<engine::Color32>& pixels = screenshot.MutablePixels();
  // Copies, not references: the first four pixels match themselves and get alpha 0 in the loop,
  // which would otherwise change the keys while they are still being compared.
  const engine::Color32 keys[] = {pixels[0], pixels[1], pixels[2], pixels[3]};
  for (engine::Color32& pixel : pixels) {
    if (std::find(std::begin(keys), std::end(keys), pixel) != std::end(keys)) pixel.a = 0;
  }
}

// --- files ---

void Utility::CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  engine::Files::Current().Copy(source, destination);
}

void Utility::CopyFiles(const std::filesystem::path& source, const std::filesystem::path& destination,
                        bool subfolder) {
  engine::Files& files = engine::Files::Current();
  if (!files.FolderExists(source)) return;
  // What copying subfolders should do is open, so they are left out whatever the flag says.
  (void)subfolder;
  for (const engine::FolderEntry& entry : files.List(source)) {
    // The test looks for ".meta" anywhere in the name, not just at its end, so "a.metadata.txt" is
    // left out too.
    if (entry.isFolder || entry.name.find(".meta") != std::string::npos) continue;
    files.Copy(source / entry.name, destination / entry.name);
  }
}

std::string Utility::Md5Sum(std::string_view text) { return engine::Crypto::Md5Hex(text); }

// --- logging ---

void Utility::DebugUtility::Log(std::string_view message) {
  // Outside debug builds the message is dropped, so the warning in SetIAPCount appears only in
  // debug builds.
  if (engine::Log::IsDebugBuild()) engine::Log::Info(message);
}

void Utility::DebugUtility::LogWarning(std::string_view message) {
  if (engine::Log::IsDebugBuild()) engine::Log::Warning(message);
}

bool Utility::DebugUtility::isDebugBuild() { return engine::Log::IsDebugBuild(); }

void Utility::ResetStatics() {
  currencyStringsShortNotations.clear();
  currencyStringsFullNotations.clear();
  notationsBuilt = false;
  resetCurrencyStringsNotations = false;
  tempNumberString.clear();
  // Puts the tween motions back, undoing SetViewMotion. The cached formats and the epoch stay, as
  // they never change.
  Motion() = TweenMotion();
}
