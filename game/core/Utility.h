#pragma once
// Helpers every subsystem shares. Static members only; nothing creates a Utility.
//
// Number text for the player is written in engine::Culture::Current(); the lenient parsers
// of table cells and remote settings read "." as the decimal point whatever the culture.
// Main thread only: the magnitude names and the scratch text are shared without locking.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class Utility {
 public:
  Utility() = delete;

  // A text-to-text map in insertion order: the key-value text of the cloud state and the
  // remote settings.
  using StringMap = nlohmann::ordered_map<std::string, std::string>;

  // --- Save-store scramblers ---
  // Unit i of the result is unit i of text XOR the key's low 16 bits (the high bits do not
  // count). Its own inverse; the empty text stays empty. EncryptQTV is the same algorithm
  // kept as a separate operation for the migration marker.
  static std::u16string Encrypt(const std::u16string& text, std::int32_t key);
  static std::u16string EncryptQTV(const std::u16string& text, std::int32_t key);

  // --- Number text ---
  // The "N<digits>" text of the value, trailing zeros and then a bare decimal separator
  // taken off (the first character always stays). Values below 1 always get 3 decimals
  // (the int overload: values at or below 0). digits <= 0 keeps the text as formatted.
  // (0.5, 0) -> "0.5"; (1234.56, 0) -> "1,235"; (-1234.5, 0) -> "-1,234.5"; (10, 3) -> "10".
  static std::string ToNumberString(double value, int digits);
  static std::string ToNumberString(float value, int digits);
  static std::string ToNumberString(int value, int digits);
  // General amounts: in full below 10,000,000, else a mantissa of up to 3 trimmed decimals
  // and a magnitude name ("12.346 million"). NaN and infinities give the culture's text.
  static std::string ConvertToUIString(double value, bool shortPostFix);
  // HUD amounts: "0"; two decimals below 1000 (negatives too); in full below 1,000,000;
  // else a mantissa with exactly 3 decimals and a magnitude name ("1.500 M").
  static std::string ConvertToUIHUDString(double value, bool shortPostFix);
  // How ConvertToUIHUDString writes a finite, non-zero amount: `shown` to `decimals` places
  // in the culture's grouping, followed by the magnitude name for `power` when it is 6 or more.
  struct HudAmount {
    double shown;
    int decimals;
    int power;
  };
  static HudAmount PlanHudAmount(double value);
  // Name k (1..19) stands for 10^(3k+3): powers 1..5 give name 1, 6 -> 1, 9 -> 2, ...,
  // 60 and above -> 19. Powers below 1 give name 1 (there is no smaller name).
  static std::string GetCurrencyNamePostFix(int powerOfTen, bool isShort);
  // The names are fetched again from the language at their next use (a language change).
  static void ResetCurrencyStringsNotations();
  static double CeilValue(double value);
  static double FloorValue(double value);
  template <class T>
  static T Clamp(const T& value, const T& min, const T& max) {
    if (value < min) return min;
    if (!(max < value)) return value;
    return max;
  }

  // --- Lenient parsing of table cells and settings ---
  // "" and "-" are 0; anything else must be a number with "." as the decimal point
  // (engine::FormatError otherwise).
  static double toDouble(std::string_view text);
  static float toFloat(std::string_view text);
  // "" and "-" are 0; otherwise the part before the first "." as an int ("12.7" -> 12).
  static int toInt(std::string_view text);
  // "" and "-" are U+0000; otherwise exactly one character (FormatError otherwise).
  static char32_t toChar(std::string_view text);
  static bool toBool(int value) { return value == 1; }
  // "" and "-" are (0, 0, 0); "(x:y:z)" or "x:y:z"; FormatError with fewer than three parts.
  static glm::vec3 ToVector3(std::string_view text);
  // "" gives no list; "{a:b:c}" or "a:b:c", blanks ignored, each part read as T.
  template <class T>
  static std::optional<std::vector<T>> ToList(std::string_view text);
  // Text read as T: whole numbers and decimals with "." as the decimal point, bools as
  // "True"/"False" in any letter case, texts as they are.
  template <class T>
  static T GetValueOfType(std::string_view text);
  // Trimmed, every "." removed: "1.2.3" -> "123".
  static std::string TrimBundleVersionString(std::string_view text);

  // --- Collections and JSON ---
  static std::string ToJSON(const engine::Json& value);
  // The value of a JSON text; null for a text that is not JSON.
  static engine::Json ParseJSON(std::string_view text);
  // Strict casts of a parsed value: null gives nothing, another kind std::invalid_argument.
  static std::optional<engine::Json::object_t> ToDictionary(const engine::Json& value);
  static std::optional<engine::Json::array_t> ToList(const engine::Json& value);
  static std::optional<engine::Json::array_t> ToList(const char*) = delete;  // ToList<T> of a text is meant
  // The value under key, or the mapped type's default.
  template <class Map, class Key>
  static typename Map::mapped_type GetValue(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }
  // Adds each entry of collection whose key source lacks; source's entries win.
  template <class Map>
  static void AddRange(Map& source, const Map* collection) {
    if (!collection) return;
    for (const auto& [key, value] : *collection)
      if (source.find(key) == source.end()) source.insert(typename Map::value_type(key, value));
  }
  // The element at level clamped into the array; std::out_of_range for an empty array.
  template <class T>
  static const T& GetObjectForLevel(std::span<const T> array, int level) {
    if (array.empty()) throw std::out_of_range("GetObjectForLevel: empty array");
    return array[std::size_t(Clamp<long long>(level, 0, (long long)array.size() - 1))];
  }
  template <class T>
  static const T& GetSpriteForLevel(std::span<const T> array, int level) {
    return GetObjectForLevel(array, level);
  }
  // A debug log line: the message, then key=value pairs joined by ";" (an absent value
  // writes nothing after "=").
  template <class Map>
  static void PrintDictionary(std::string_view message, const Map& map) {
    if (!DebugUtility::isDebugBuild()) return;
    std::string line(message);
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) line += ';';
      first = false;
      line += std::string(key) + "=" + ValueText(value);
    }
    DebugUtility::Log(line);
  }
  // key=value pairs joined by ";" in the map's order; the empty map gives "".
  template <class Map>
  static std::string DictionaryToCustomString(const Map& map) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ';';
      first = false;
      out += std::string(key) + "=" + ValueText(value);
    }
    return out;
  }
  // The converse: pieces between ";" that split at "=" into exactly a key and a value are
  // kept, any other piece is dropped; a key kept twice throws std::invalid_argument.
  static StringMap CustomStringtoDictionary(std::string_view text);

  // --- Weighted picks on the engine's random source ---
  // r uniform in [0, 101]; the first index whose running total reaches r, else 0. Weights
  // that add up to 100 give index 0 for draws above 100; an empty list gives 0.
  static int GetRandomProbabilityIndex(std::span<const float> weights);
  // r uniform in [1, total + 0.1]; the first index whose running total reaches r, else 0
  // (also for an empty list).
  static int GetRandomProbabilityIndexWithMaxBound(std::span<const float> weights);

  // --- Views ---
  // Destroys the object of every direct child (at the end of the frame).
  static void RemoveAllChildren(engine::Transform* parent);
  // Slides the view 530 units along local x over 0.3 s (right when slideBack, else left),
  // snapping to whole units; bringToFront first puts it 530 units the other way. Then
  // callBack. The view is a view's rect transform.
  static void SlideView(engine::Transform* view, bool slideBack, bool bringToFront, std::function<void()> callBack);
  // Back: bringToFront is put 530 to the right and slid in, and the top view of the view
  // stack is removed. Forward: bringToFront is put 1060 to the right, pulses in scale and
  // comes back 1060 when that ends, plays the view bounce, and hideView slides out.
  // callBack runs when the slide ends.
  static void SlideViews(engine::Transform* bringToFront, engine::Transform* hideView, bool slideBack,
                         std::function<void()> callBack);

  // The attention loop of a notification image: 3 s once, then six shrinking wiggles, a
  // 3 s pause and eight blinks, for ever. A second call replaces the image's loop.
  static void PlayNotificationViewAnimation(engine::ui::Image* image);
  // Unstarted: a move to the local position finalPos (out-back), then startDelay's pause.
  static engine::Sequence GetHudViewAnimationSequence(engine::Transform* view, glm::vec3 finalPos, float duration,
                                                      int loops, float startDelay);
  // Scale set to 0.5; unstarted: 0.95 in 12 % of duration, 1.05 and 1 in 5 % each, then interval.
  static engine::Sequence GetAnimationSequence(engine::Transform* view, int loops, float interval, float startDelay,
                                               float duration);
  // Scale set to 0.1; unstarted: a move to the world point (0, 8, 0) with a scale to 1 over the
  // whole sequence, loops included.
  static engine::Sequence GetNotificationAnimationSequence(engine::Transform* view, glm::vec3 initialPos,
                                                           glm::vec3 finalPos, int loops, float interval,
                                                           float startDelay, float duration);
  // The button's interactable state, and its direct children's images white or grey.
  static void ChangeInteractions(bool enable, engine::ui::Button* button);

  // The slides above move through this seam: by default on the engine's tweens; tests may
  // put a recording motion in its place.
  struct ViewMotion {
    // Default: the tween library's own default ease.
    enum class Ease { Default, Linear, InBounce, OutBounce };
    // Local x of target to toX over seconds (whole units when snapping), then done.
    std::function<void(engine::Transform& target, float toX, float seconds, bool snapping, std::function<void()> done)>
        moveLocalX;
    // Local scale of target to `to` over seconds, then done.
    std::function<void(engine::Transform& target, glm::vec3 to, float seconds, Ease ease, std::function<void()> done)>
        scaleTo;
    // The view stack's RemoveView.
    std::function<void()> removeTopView;
  };
  // Members left empty take the tweened default.
  static void SetViewMotion(ViewMotion motion);

  // --- Dated records in the save store ---
  // "InstallDate": the local date-time of the first call, in the culture's general form.
  static void SetInstallDate();
  static std::string GetInstallDate();
  // "Day1", "Days2-7", "Days7-14", "Days14-30" or "Days30+" by whole days since install.
  static std::string GetInstallDateTier();
  // "New" (under 8 days, or no install date), "Amateur", or "Expert" (30 days and more).
  static std::string GetHSTagOnDaysSpent();
  static void SetSpendingDate();
  static std::string GetSpendingDate();
  // "LifeTimeiAPCount" + 1.
  static void SetIAPCount();
  static bool GetActivatedUser();
  static void SetActivatedUser();
  // Milliseconds after 1970-01-01 00:00 UTC, as local time; std::out_of_range beyond the
  // calendar.
  static engine::DateTime UnixTimeStampToDateTime(double milliseconds);
  // Seconds (not milliseconds) from 1970-01-01 00:00 UTC to the date-time.
  static double DateTimeToUnixTimestamp(const engine::DateTime& value);

  // --- Device, mail and screenshots ---
  static std::string GetBundleVersion();
  // Opens Constants::feedbackURL with its placeholders filled from the device.
  static void OpenFeedbackURL();
  // The feedback mail link OpenFeedbackURL opens.
  static std::string FeedbackMailURL();
  // The template with each placeholder replaced by its text, in one pass from the left.
  static std::string FillPlaceholders(std::string_view link,
                                      std::span<const std::pair<std::string_view, std::string>> fills);
  // Android only: false here.
  static bool IsAppInstalled(std::string_view packageId);
  // Android only: no list here.
  static std::optional<std::vector<std::string>> GetCVInstalledApps();
  // The operating system text, lower case, without "ios", "iphone", "os" and blanks.
  static std::string GetiOSVersion();
  // Whether that version is above 10.2; false when it does not read as one.
  static bool RuniOSIAPRatingCompatiblity();
  // Clears (alpha 0) every pixel equal to one of the first four; std::invalid_argument for
  // a texture of fewer than four pixels.
  static void AddTransparencyForColor(engine::Texture& screenshot);

  // --- Files ---
  static void CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
  // Every file of source whose name lacks ".meta" into destination, overwriting; nothing
  // when source is not a folder. Subfolders are not copied (subfolder only names them).
  static void CopyFiles(const std::filesystem::path& source, const std::filesystem::path& destination,
                        bool subfolder);
  static void RecreateDirectory(const std::filesystem::path& path) { (void)path; }
  // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view text);

  // --- Logging ---
  class DebugUtility {
   public:
    // Written only in debug builds.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    // Writes nothing.
    static void LogError(std::string_view message) { (void)message; }
    static bool isDebugBuild();
  };
  static void LogError(std::string_view message) { (void)message; }
  static std::string GetCurrentMethod() { return {}; }

  // Back to the state of a fresh start: no magnitude names fetched, no scratch text, the
  // default view motion.
  static void ResetStatics();

 private:
  static std::string ValueText(const std::string& value) { return value; }
  static std::string ValueText(std::string_view value) { return std::string(value); }
  static std::string ValueText(const char* value) { return value ? value : ""; }
  static std::string ValueText(const std::optional<std::string>& value) { return value.value_or(""); }
  static std::string ValueText(bool value) { return value ? "True" : "False"; }
  static std::string ValueText(const engine::Json& value);
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string ValueText(T value) {
    if constexpr (std::is_integral_v<T>)
      return engine::Culture::Current()->ToString(std::int64_t(value));
    else
      return engine::Culture::Current()->ToString(double(value));
  }

  static std::int64_t ParseWhole(std::string_view text);
  static double ParseDecimal(std::string_view text);
  static bool ParseBool(std::string_view text);

  // Fills the magnitude names when absent or marked for rebuilding.
  static void EnsureNotations();

  static inline std::vector<std::string> currencyStringsShortNotations;
  static inline std::vector<std::string> currencyStringsFullNotations;
  static inline bool notationsBuilt = false;  // the lists above are absent until built
  static inline bool resetCurrencyStringsNotations = false;
  static inline std::string tempNumberString;
};

template <class T>
T Utility::GetValueOfType(std::string_view text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_integral_v<T>) {
    const std::int64_t value = ParseWhole(text);
    if (value < std::int64_t(std::numeric_limits<T>::min()) || value > std::int64_t(std::numeric_limits<T>::max()))
      throw engine::OverflowError("\"" + std::string(text) + "\" does not fit");
    return T(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return T(ParseDecimal(text));
  } else {
    static_assert(std::is_same_v<T, std::string>, "GetValueOfType: numbers, bools and texts only");
  }
}

template <class T>
std::optional<std::vector<T>> Utility::ToList(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  std::vector<T> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = compact.find(':', start);
    out.push_back(GetValueOfType<T>(std::string_view(compact).substr(start, colon - start)));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return out;
}
