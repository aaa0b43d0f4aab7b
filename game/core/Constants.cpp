/*
 * Builds the ready-made feedback mail link at program start and checks the two scrambling
 * constants while compiling. The link's subject and body are written as plain text first and
 * escaped whole, so the line ends in the body travel as %0D%0A. A constant that breaks a rule
 * stops the build.
 */
#include "game/core/Constants.h"

#include "engine/core/UrlEscape.h"

namespace {
// Every ASCII unit XOR the constant's low 16 bits must land outside ASCII and outside the
// surrogate range.
constexpr bool ScramblesAsciiSafely(std::int32_t constant) {
  for (std::uint32_t unit = 0; unit < 0x80; ++unit) {
    std::uint32_t out = (unit ^ std::uint32_t(constant)) & 0xFFFF;
    if (out < 0x80 || (out >= 0xD800 && out <= 0xDFFF)) return false;
  }
  return true;
}

// Mail programs do not read "+" as a blank, so blanks are written %20.
std::string MailEscape(std::string_view text) {
  // A literal plus must already be %2B at this point, so that each + still found stands for a
  // blank.
  std::string escaped = engine::UrlFormEscape(text);
  std::string out;
  for (char c : escaped) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

std::string FeedbackMailLink() {
  const std::string lineBreak = "\r\n";
  std::string body;
  for (int i = 0; i < 11; ++i) body += lineBreak;
  body += "**********" + lineBreak + lineBreak;
  const char* placeholders[] = {"_Version_",  "_OS_",  "_Platform_", "_Device_", "_Memory_",
                                "_Language_", "_GPU_", "_Rated_",    "_Level_"};
  for (std::size_t i = 0; i < std::size(placeholders); ++i) {
    if (i > 0) body += lineBreak;
    body += placeholders[i];
  }
  return "mailto:" + std::string(Constants::supportMailAddress) +
         "?subject=" + MailEscape("Marrowby! | Google Play | Feedback") + "&body=" + MailEscape(body);
}
}  // namespace

static_assert(ScramblesAsciiSafely(Constants::kDatabaseEncryptionKey));
static_assert(ScramblesAsciiSafely(Constants::kQTVEncryptionKey));
// Compares the low halves because constants that differ only above bit 15 would scramble alike.
static_assert((Constants::kDatabaseEncryptionKey & 0xFFFF) != (Constants::kQTVEncryptionKey & 0xFFFF),
              "the two constants must scramble differently");

const std::string Constants::feedbackURL = FeedbackMailLink();
