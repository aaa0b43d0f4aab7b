// The shipped tables ("Files/metaData", "Files/gameState", "Files/LanguageFile") obey every
// rule the game places on them. The data tables load through the real loader into the real
// receivers; each rule is a row of (section, rule) below, and a failure names the section,
// the row and the rule. The same checks run over a small valid fixture built in code, and
// over copies with one injected fault each, which they must catch.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/GameStateloader.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DroneMetaData.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/offers/PermitShopController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/NewsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "support/MetaTablesEnvironment.h"
#include "support/MetaTablesFixture.h"

namespace {

// ---------------------------------------------------------------------------------------
// Findings

struct Violation {
  // Section, rule and detail are free text for the printed message, but section and rule also
  // identify the finding: Has compares both exactly, so the wording used where a violation is
  // raised is part of what the fault tests match.
  std::string section;
  std::size_t row = 0;   // data row in the section, from 1; 0 for the section or file
  std::size_t line = 0;  // line of the file, from 1; 0 when unknown
  std::string rule;
  std::string detail;
};

std::string Describe(const Violation& v) {
  std::string where = v.row ? fmt::format(" row {}", v.row) : "";
  if (v.line) where += fmt::format(" (line {})", v.line);
  return fmt::format("{}{}: {}{}", v.section, where, v.rule, v.detail.empty() ? "" : " - " + v.detail);
}

// An empty list prints as "(none)", so that a failed expectation in the fault tests says plainly
// that no finding came out, instead of ending in a blank message.
std::string DescribeAll(const std::vector<Violation>& violations) {
  std::string out;
  for (const auto& v : violations) out += "  " + Describe(v) + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// Looks for one finding by exact section and rule text and ignores row, line and detail. Other
// findings may be in the list too, since one fault often breaks several rules. If a rule is
// reworded where it is raised, the strings in the fault tests have to be reworded with it.
bool Has(const std::vector<Violation>& violations, std::string_view section, std::string_view rule) {
  return std::any_of(violations.begin(), violations.end(),
                     [&](const Violation& v) { return v.section == section && v.rule == rule; });
}

// ---------------------------------------------------------------------------------------
// The text as written: sections, rows and cells with their lines

struct RawRow {
  std::size_t line = 0;
  // The cells are copies, not views, so a RawText does not depend on the text it was scanned from.
  std::vector<std::string> cells;
};
struct RawSection {
  std::string name;
  std::size_t line = 0;
  std::vector<RawRow> rows;
};
struct RawText {
  std::vector<RawSection> sections;
  // Returns the first section of that name, or null. When a section is written twice, its second
  // run is therefore not seen through Find, although CheckCells still walks it. The pointer goes
  // into the vector and holds only while no section is added.
  const RawSection* Find(std::string_view name) const {
    for (const auto& s : sections)
      if (s.name == name) return &s;
    return nullptr;
  }
};

// Cuts at each separator and keeps empty cells: "a,,b" gives three cells and "a," gives two. An
// empty line gives one empty cell, so the result has at least one element and the callers read [0]
// without a check. Quotes have no special meaning here.
std::vector<std::string> SplitCells(std::string_view line, char separator) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find(separator, start);
    // At the last cell there is no separator left, so the whole remainder is taken; otherwise the
    // length is the distance from the cell's start to the separator, which itself is dropped.
    cells.emplace_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return cells;
    start = at + 1;
  }
}

// The lines are views into text, so the text must outlive them. A final line break opens no
// further line: "a\nb\n" and "a\nb" both give two lines, and an empty text gives none. Blank lines
// in the middle are kept, so index + 1 is the line number in the file.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t at = text.find('\n', start);
    if (at == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return lines;
}

// Reads the sections as the loader does, and checks the file's shape on the way.
RawText ScanTables(std::string_view text, std::vector<Violation>& out) {
  const auto& tables = MetaLoader::AllMetaTables();
  // Shape faults belong to a section or the file and not to a data row, so the row is fixed at 0
  // and the place is given by the line alone.
  auto fail = [&](std::string section, std::size_t line, std::string rule, std::string detail = "") {
    out.push_back({std::move(section), 0, line, std::move(rule), std::move(detail)});
  };
  // Counts line breaks while it looks for the first byte that is not printable ASCII. Tabs and
  // carriage returns are below 0x20 and so count as bad. The scan stops at the first one, because
  // a file saved with CRLF would otherwise add a finding for each of its lines.
  for (std::size_t i = 0, line = 1; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n')
      ++line;
    else if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
      fail("(file)", line, "pure ASCII, LF line breaks", fmt::format("byte 0x{:02X}", byte));
      break;
    }
  }
  RawText raw;
  const auto lines = SplitLines(text);
  std::set<std::string> seen;
  // The loop has no step of its own: each pass uses up the name line, the header, the rows and the
  // [END] line, and leaves i on the next section's name. At least the name line is consumed every
  // time, so the loop ends on malformed text too.
  for (std::size_t i = 0; i < lines.size();) {
    const std::size_t nameLine = i + 1;
    // Just the first cell counts, so a name line padded with commas, such as "[SNOW],,,", is still
    // read as "[SNOW]". The [END] tests below work the same way.
    const std::string name = SplitCells(lines[i], ',')[0];
    if (!tables.Contains(name)) {
      // An unknown name is reported but its lines are still read up to [END], which brings the
      // scan back in step for the next section. It is not added to seen, and CheckCells later
      // skips it because it has no layout. A blank line has no name to report, so it goes under
      // "(file)".
      fail(name.empty() ? "(file)" : name, nameLine, "a known section name on the line after [END]",
           name.empty() ? "an empty line" : "\"" + name + "\" is not one of the 41 names");
    } else if (!seen.insert(name).second) {
      fail(name, nameLine, "every section once, in one run", "written again");
    }
    RawSection section{name, nameLine, {}};
    ++i;
    // When [END] or the end of the text stands where the header should be, i is not moved on. The
    // row loop below then meets that [END] at once and closes the section normally, so one missing
    // header does not put the following sections out of step.
    if (i >= lines.size() || SplitCells(lines[i], ',')[0] == "[END]") {
      fail(name, nameLine, "a header row naming the columns");
    } else {
      ++i;
    }
    // Stays false only when the text runs out first. If an [END] in the middle is lost, the next
    // section's name, header and rows are taken as rows of this one up to that section's own
    // [END]; the fault then shows as bad rows here and as the next section missing.
    bool ended = false;
    for (; i < lines.size(); ++i) {
      if (SplitCells(lines[i], ',')[0] == "[END]") {
        ended = true;
        ++i;
        break;
      }
      // i counts from 0 and the file's lines from 1, hence i + 1. A blank line inside a section is
      // kept as a row with one empty cell.
      section.rows.push_back({i + 1, SplitCells(lines[i], ',')});
    }
    if (!ended) fail(name, nameLine, "closed by [END]");
    if (section.rows.empty()) fail(name, nameLine, "at least one data row");
    raw.sections.push_back(std::move(section));
  }
  // A section that was never seen has no line to point to, so 0 is passed. It shares its rule text
  // with the repeated section above, and the fault test that removes [SNOW] looks for exactly this
  // text.
  for (const auto& [name, handler] : tables)
    if (!seen.contains(name)) fail(name, 0, "every section once, in one run", "missing");
  return raw;
}

// ---------------------------------------------------------------------------------------
// Cell layouts: what each section's handler reads, in order

enum class Kind { Int, Number, Text, Vector, IntList, Unread };

struct Layout {
  // The cells read from every row, from cell 0 on. A row with fewer is a violation; cells beyond
  // them are not checked by kind. Text and Unread accept any content but still count towards the
  // length the row must have.
  std::vector<Kind> cells;
  // What follows the fixed cells. None: nothing more is looked at. AllRest: each further cell in
  // the row must be of tailKind. Counted: the row itself says, in countCell, how many cells of
  // tailKind must follow.
  enum class Tail { None, AllRest, Counted } tail = Tail::None;
  Kind tailKind = Kind::Number;
  std::size_t countCell = 0;           // for Counted: the cell holding the number of tail cells
  std::optional<std::size_t> keyCell;  // keyed sections: the cell of the key
};

const std::map<std::string, Layout>& Layouts() {
  using K = Kind;
  using T = Layout::Tail;
  // The values stand in the order of the fields: cells, tail, tailKind, countCell, keyCell. So
  // "[BASE BUILDING]" reads two ints, then as many numbers as cell 1 says, and is keyed by cell 0.
  // "[PERMITS]" and "[DRAGONS]" are keyed by cell 1. Sections without a key cell may repeat the
  // first cell. An empty cell list means that nothing in the row is checked by kind.
  static const std::map<std::string, Layout> layouts = {
      {"HOUSE UPGRADES", {{K::Int, K::Number, K::Number, K::Number, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[VEHICLE UPGRADES]", {{K::Int, K::Int}, T::AllRest, K::Number, 0, 0}},
      {"[COMMON RESEARCHES]",
       {{K::Int, K::Int, K::Int, K::Text, K::Number, K::Int, K::Int}, T::Counted, K::Number, 6, 0}},
      {"[COMMON RESEARCHES TIER UNLOCKING]", {{K::Int, K::Int}, T::None, K::Number, 0, 0}},
      {"[EPIC RESEARCHES]", {{K::Int, K::Int, K::Int, K::Text, K::Number, K::Int, K::Int}, T::Counted, K::Int, 6, 0}},
      {"[WOOL LEVEL UPGRADE]", {{K::Int, K::Number, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[HUD INACTIVITY ANIMATION TIME]", {{K::Int, K::Text, K::Number}, T::None, K::Number, 0, 0}},
      {"[SILOS INFO]", {{K::Int, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[HOUSE POSITIONS]", {{K::Int, K::Vector, K::Vector, K::Vector, K::Vector}, T::None, K::Number, 0, 0}},
      {"[SHIPPING DEPOT POSITIONS]",
       {{K::Int, K::Vector, K::Vector, K::Vector, K::Vector, K::Vector}, T::None, K::Number, 0, 0}},
      {"[TROPHY CABNET POSITIONS]", {{}, T::None, K::Number, 0, std::nullopt}},
      {"[RESEARCH CENTER POSITIONS]", {{K::Int, K::Vector, K::Vector, K::Vector, K::Vector}, T::None, K::Number, 0, 0}},
      {"[STORK REWARD]",
       {{K::Int, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
         K::Number},
        T::None,
        K::Number,
        0,
        0}},
      {"[EAGLE REWARD]",
       {{K::Int, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
         K::Number, K::Number, K::Number},
        T::None,
        K::Number,
        0,
        0}},
      {"[STORK PREMIUM REWARD]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[EAGLE PREMIUM REWARD]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[STORK BUILDER REWARD]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[EAGLE BUILDER REWARD]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[DAILY LOGIN BONUS]", {{K::Int, K::Int, K::Number}, T::None, K::Number, 0, 0}},
      {"[DELIVERY PACKAGE]",
       {{K::Int, K::Number, K::Number, K::Number, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[NEWS INCOMING PERCENTAGE]", {{K::Int, K::Number}, T::None, K::Number, 0, 0}},
      {"[DELIVERY GIFT EPIC TABLE]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[DELIVERY GIFT COMMON TABLE]", {{K::Number, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[DELIVERY GIFT BUILDER TABLE]", {{K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[ADS DATA]",
       {{K::Number, K::Number, K::Number, K::Number, K::Int, K::Int, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[Sponsord Link]",
       {{K::Int, K::Int, K::Int, K::Text, K::Text, K::Text, K::IntList, K::Int}, T::None, K::Number, 0, std::nullopt}},
      {"[ADS GIFT COMMON TABLE]", {{K::Number, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[ADS GIFT EPIC TABLE]", {{K::Number, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[ADS GIFT BUILDER TABLE]", {{K::Number, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[MISSIONS TABLE]",
       {{K::Int, K::Int, K::Unread, K::Text, K::Int, K::Number, K::Int, K::Number}, T::None, K::Number, 0, 0}},
      {"[SNOW]", {{K::Number, K::Number, K::Number, K::Number}, T::None, K::Number, 0, std::nullopt}},
      {"[PERMITS]", {{K::Unread, K::Int, K::Int, K::Int, K::Int}, T::None, K::Number, 0, 1}},
      {"[DRAGONS]", {{K::Text, K::Int, K::Int, K::Int, K::Int, K::Int, K::Int}, T::None, K::Number, 0, 1}},
      {"[FORKLIFTERS]", {{}, T::None, K::Number, 0, std::nullopt}},
      {"[SPINWHEEL]", {{K::Int, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[BANKLEVELS]", {{K::Int, K::Number, K::Number}, T::None, K::Number, 0, 0}},
      {"[PRESTIGE]", {{K::Int, K::Number}, T::None, K::Number, 0, 0}},
      {"[TROPHY CABNET]", {{K::Int, K::Number, K::Number, K::Number, K::Number, K::Text}, T::None, K::Number, 0, 0}},
      {"[TROPHY CABNET GOALS]", {{K::Int, K::Int}, T::None, K::Number, 0, 0}},
      {"[BASE BUILDING]", {{K::Int, K::Int}, T::Counted, K::Number, 1, 0}},
      {"[BANK ORB ADDITIONS]", {{K::Int, K::Number}, T::None, K::Number, 0, 0}},
  };
  return layouts;
}

// One minus sign may stand in front and at least one digit must follow: "7" and "-1" pass; "",
// "-", "+5" and "1.0" do not. Several rules call this before std::stoi, which throws on text that
// is not a number.
bool IsWhole(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with an optional "." part and exponent: no group separators, signs only in front.
bool IsNumber(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  std::size_t i = 0;
  // Moves i over a run of digits and tells whether there was at least one. That is why "1.", ".5"
  // and "1e" are refused, while "-0.5" and "2.5e-3" pass. Words such as "NaN" and "Infinity"
  // already fail on the first call.
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Anything left over makes the text no number: "1.2.3" stops at the second point with i at 3 of
  // 5 characters.
  return i == s.size();
}

bool IsVector(std::string_view s) {
  // The brackets are optional but are taken off only as a pair. "(1:0:-2)" and "1:0:-2" both pass;
  // in "(1:0:-2" the first part stays "(1", which is not a number. The parts are split by colons
  // because the comma already separates cells.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  const auto parts = SplitCells(s, ':');
  return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return IsNumber(p); });
}

bool IsIntList(std::string_view s) {
  // An empty cell is a valid list, but "{}" is not: splitting the empty inside gives one empty
  // part, which IsWhole refuses. "{1:2}" passes, and "1:2" without braces fails.
  if (s.empty()) return true;
  if (s.size() < 2 || s.front() != '{' || s.back() != '}') return false;
  const auto parts = SplitCells(s.substr(1, s.size() - 2), ':');
  return std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return IsWhole(p); });
}

// Works on the text as written, before any loading, so a cell that would make the loader throw is
// still reported with its section, row and line. In the messages rows count from 1 and cells from
// 0. Several findings can come from one row.
void CheckCells(const RawText& raw, std::vector<Violation>& out) {
  for (const RawSection& section : raw.sections) {
    const auto layout = Layouts().find(section.name);
    if (layout == Layouts().end()) continue;
    const Layout& l = layout->second;
    // A fresh set for each section, so a key may come back in another section. Keys are compared
    // as text, not as numbers.
    std::set<std::string> keys;
    for (std::size_t r = 0; r < section.rows.size(); ++r) {
      const RawRow& row = section.rows[r];
      auto fail = [&](std::string rule, std::string detail) {
        out.push_back({section.name, r + 1, row.line, std::move(rule), std::move(detail)});
      };
      // Looks at every cell of the row, including cells beyond those the layout names, since the
      // rule is about the text of the file and not about what a handler reads.
      for (std::size_t c = 0; c < row.cells.size(); ++c)
        if (row.cells[c].find_first_of("\"\\") != std::string::npos)
          fail("no double quote or backslash in a cell", fmt::format("cell {} is {}", c, row.cells[c]));
      // A copy for this row, because the tail depends on the row's own length or count and the
      // shared layout must stay as it is.
      std::vector<Kind> kinds = l.cells;
      if (l.tail == Layout::Tail::AllRest) {
        // The larger of the two lengths, so that a short row does not shrink the list and hide its
        // missing cells. For "[VEHICLE UPGRADES]" a row of 20 cells gives 2 fixed kinds and 18
        // numbers; a row of one cell keeps 2 kinds and is reported below.
        kinds.resize(std::max(kinds.size(), row.cells.size()), l.tailKind);
      } else if (l.tail == Layout::Tail::Counted && l.countCell < row.cells.size() && IsWhole(row.cells[l.countCell])) {
        // With a 4 in the count cell of "[BASE BUILDING]", 2 fixed kinds grow to 6. A negative
        // count adds no tail, because resizing by a negative number would turn into a huge size. A
        // count that is not whole skips this branch and is reported by the Int check instead.
        kinds.resize(kinds.size() + std::size_t(std::max(0, std::stoi(row.cells[l.countCell]))), l.tailKind);
      }
      if (row.cells.size() < kinds.size()) {
        fail("rows hold the cells their handler reads",
             fmt::format("{} cells, the handler reads {}", row.cells.size(), kinds.size()));
        // After the report, the list is cut down to the cells that exist, so the loop below can
        // index row.cells with c and still check the rest of a short row.
        kinds.resize(row.cells.size());
      }
      for (std::size_t c = 0; c < kinds.size(); ++c) {
        const std::string& cell = row.cells[c];
        switch (kinds[c]) {
          case Kind::Int:
            if (!IsWhole(cell)) fail("int cells whole", fmt::format("cell {} is \"{}\"", c, cell));
            break;
          case Kind::Number:
            if (!IsNumber(cell))
              fail("numbers with \".\", no group separators", fmt::format("cell {} is \"{}\"", c, cell));
            break;
          case Kind::Vector:
            if (!IsVector(cell)) fail("vectors of three numbers x:y:z", fmt::format("cell {} is \"{}\"", c, cell));
            break;
          case Kind::IntList:
            if (!IsIntList(cell)) fail("lists written {a:b} or empty", fmt::format("cell {} is \"{}\"", c, cell));
            break;
          case Kind::Text:
          case Kind::Unread:
            break;
        }
      }
      // insert says false for a key already in the set, so the report falls on the second row with
      // that key, not the first. A row too short to hold its key cell is left out here, as its
      // length has been reported already.
      if (l.keyCell && *l.keyCell < row.cells.size() && !keys.insert(row.cells[*l.keyCell]).second)
        fail("keyed sections repeat no key", fmt::format("key {} again", row.cells[*l.keyCell]));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Rules over the loaded receivers

struct Sink {
  // One Sink is made for each rule, bound to that rule's section and name, so that a check states
  // only the row and the detail. raw serves to find line numbers; out is the list shared by all
  // checks, and as a reference it can be appended to from the const methods.
  const RawText& raw;
  std::vector<Violation>& out;
  std::string section;
  std::string rule;
  void Fail(std::size_t row, std::string detail) const {
    std::size_t line = 0;
    if (const RawSection* s = raw.Find(section); s && row >= 1 && row <= s->rows.size()) line = s->rows[row - 1].line;
    out.push_back({section, row, line, rule, std::move(detail)});
  }
  // For faults of the section as a whole, such as a wrong sum or a missing id, where no single row
  // is to blame.
  void FailSection(std::string detail) const { out.push_back({section, 0, 0, rule, std::move(detail)}); }
};

struct Context {
  // The checks read loaded values from gc and go to raw for what is a matter of the written text,
  // such as the number of cells in a row or the exact spelling of a cell. The context holds
  // references only, so both must outlive it.
  const RawText& raw;
  GameController& gc;
  GameMetaData& meta() const { return *gc.gameMetaData; }
  const std::vector<RawRow>& Rows(std::string_view name) const {
    // A section that is not in the text gives an empty list, so the rules can loop without testing
    // for null. It is static because a reference to it is returned.
    static const std::vector<RawRow> none;
    const RawSection* s = raw.Find(name);
    return s ? s->rows : none;
  }
};

struct Rule {
  // Must be a name the loader knows: EverySectionHasItsLayoutAndRules checks that, and also that
  // each of the loader's sections has at least one rule.
  std::string section;
  std::string rule;
  // May report any number of findings through the Sink, or none. It may also throw, which
  // CheckTables turns into a finding of this rule.
  std::function<void(const Context&, const Sink&)> check;
};

// Keys must be first..first+n-1 in file order.
template <class Keys>
void ExpectRun(const Sink& sink, const Keys& keys, int first, std::optional<int> count,
               std::optional<int> atMost = {}) {
  // Stops at the first key out of place, as every later key would then be off as well. Keys 1, 2,
  // 4 with first 1 give "key 4, expected 3" on row 3. The count limits are checked only when the
  // run itself is unbroken.
  int expected = first;
  std::size_t row = 0;
  for (int key : keys) {
    ++row;
    if (key != expected) {
      sink.Fail(row, fmt::format("key {}, expected {}", key, expected));
      return;
    }
    ++expected;
  }
  // expected has moved on by one for each key, so the difference is the number of keys: first 0
  // with keys 0 to 3 ends at 4 and gives 4. An empty section is reported even when no count was
  // asked for; when one was, both messages appear.
  const int n = expected - first;
  if (count && n != *count) sink.FailSection(fmt::format("{} rows, expected {}", n, *count));
  if (atMost && n > *atMost) sink.FailSection(fmt::format("{} rows, at most {}", n, *atMost));
  if (n == 0) sink.FailSection("no rows");
}

template <class T>
std::vector<int> KeysOf(const OrderedMap<int, T>& map) {
  return map.Keys();
}

// Each value above the one before (strictly, or at least equal).
template <class Values>
void ExpectRising(const Sink& sink, const Values& values, bool strictly, std::string_view what) {
  // Starts at the second value, so an empty or one-element list passes, and rules that need rows
  // have to ask for them separately. values[i] belongs to row i + 1. With 20, 50, 50 a strict
  // check reports row 3, "50 after 50", while the other mode accepts it. Only the first break is
  // reported.
  for (std::size_t i = 1; i < values.size(); ++i)
    if (strictly ? !(values[i] > values[i - 1]) : values[i] < values[i - 1]) {
      sink.Fail(i + 1, fmt::format("{} {} after {}", what, values[i], values[i - 1]));
      return;
    }
}

template <class Map, class F>
auto Column(const Map& map, F field) {
  // Takes one field from each entry in the map's order, so that index i stands for row i + 1 in
  // ExpectRising. The entries hold pointers, which is why the field function gets the object
  // behind entry.second. Everything becomes double, so whole and fractional fields share the same
  // checks.
  std::vector<double> values;
  for (const auto& entry : map) values.push_back(double(field(*entry.second)));
  return values;
}

template <class List, class F>
auto ListColumn(const List& list, F field) {
  std::vector<double> values;
  for (const auto& item : list) values.push_back(double(field(*item)));
  return values;
}

void ExpectSum(const Sink& sink, const std::vector<double>& values, double sum, std::string_view what) {
  double total = 0;
  for (double v : values) total += v;
  if (std::abs(total - sum) > 1e-6) sink.FailSection(fmt::format("{} add up to {}, not {}", what, total, sum));
}

void ExpectRowCount(const Sink& sink, const std::vector<RawRow>& rows, std::size_t count) {
  // Counts the rows as written and not what a receiver kept, so it also serves the placeholder
  // sections, whose layouts read no cell at all.
  if (rows.size() != count) sink.FailSection(fmt::format("{} rows, expected {}", rows.size(), count));
}

template <class Map>
void ExpectWoolLevels(const Sink& sink, const Map& map) {
  ExpectRun(sink, map.Keys(), 1, 15);
}

void ExpectBuilderList(const Sink& sink, const std::vector<std::shared_ptr<RewardData>>& list) {
  // The position in the list must equal the wool level, so row 1 is level 0 and row 16 is level
  // 15. The first mismatch ends the check, since one missing row shifts all that follow. Small
  // whole numbers are exact in float, so the comparison is too.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->WoolLevel != float(i)) {
      sink.Fail(i + 1, fmt::format("wool level {} at position {}", list[i]->WoolLevel, i));
      return;
    }
  if (list.size() != 16) sink.FailSection(fmt::format("{} rows, expected 16 (wool levels 0 to 15)", list.size()));
}

void ExpectWholeAmounts(const Sink& sink, const std::vector<std::shared_ptr<RewardData>>& list) {
  // An amount is whole when rounding it down changes nothing: 3 passes and 2.5 is reported. Only
  // the first such row is named.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->RewardQuantity != std::floor(list[i]->RewardQuantity)) {
      sink.Fail(i + 1, fmt::format("amount {}", list[i]->RewardQuantity));
      return;
    }
}

void ExpectPositiveWeights(const Sink& sink, const std::vector<std::shared_ptr<RewardData>>& list) {
  // These weights need not add up to 100, unlike the tables checked with ExpectSum; each one just
  // has to be above zero. The negated comparison also reports a weight that is not a number.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!(list[i]->Probability > 0)) sink.Fail(i + 1, fmt::format("weight {}", list[i]->Probability));
}

void ExpectBirdRows(const Sink& sink, const OrderedMap<int, std::shared_ptr<DroneData>>& birds) {
  // Counted by position and not taken from the level, so the reported row stays right when the
  // levels have a gap. Equal minimum and maximum times are accepted.
  std::size_t row = 0;
  for (const auto& [level, bird] : birds) {
    ++row;
    if (bird->SpawnTimeMin > bird->SpawnTimeMax)
      sink.Fail(row, fmt::format("spawn time {} to {}", bird->SpawnTimeMin, bird->SpawnTimeMax));
  }
}

void ExpectBirdShares(const Sink& sink, const OrderedMap<int, std::shared_ptr<DroneData>>& birds) {
  std::size_t row = 0;
  for (const auto& [level, bird] : birds) {
    ++row;
    // The sum must stay strictly below 100, so that some share is left for an outcome that is
    // neither premium nor builder: 60 + 39 passes and 60 + 40 is reported.
    if (!(bird->PremiumRewardPercentage + bird->BuilderRewardPercentage < 100))
      sink.Fail(row,
                fmt::format("premium {} + builder {}", bird->PremiumRewardPercentage, bird->BuilderRewardPercentage));
  }
}

const std::vector<Rule>& Rules() {
  using C = const Context&;
  using S = const Sink&;
  // Built once and shared by all tests. A rule may rely on another one to report a more basic
  // fault: many checks pass over a missing entry or a short row because the key run or CheckCells
  // already names it. When a rule is removed, check which others lean on it.
  static const std::vector<Rule> rules = {
      // --- Ladders ---
      {"HOUSE UPGRADES", "levels 1..N in order, N <= 18",
       [](C c, S s) { ExpectRun(s, c.meta().houseDict.Keys(), 1, {}, 18); }},
      {"HOUSE UPGRADES", "capacity rising",
       [](C c, S s) {
         ExpectRising(s, Column(c.meta().houseDict, [](auto& h) { return h.Capacity; }), true, "capacity");
       }},
      {"HOUSE UPGRADES", "UpgradeCost1 <= UpgradeCost2 <= UpgradeCost3 <= UpgradeCost4",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [level, h] : c.meta().houseDict) {
           ++row;
           // Within one level equal costs are allowed, while the next rule wants each of the four
           // columns to rise strictly from level to level.
           if (!(h->UpgradeCost1 <= h->UpgradeCost2 && h->UpgradeCost2 <= h->UpgradeCost3 &&
                 h->UpgradeCost3 <= h->UpgradeCost4))
             s.Fail(row, fmt::format("costs {} {} {} {}", h->UpgradeCost1, h->UpgradeCost2, h->UpgradeCost3,
                                     h->UpgradeCost4));
         }
       }},
      {"HOUSE UPGRADES", "costs rising with level",
       [](C c, S s) {
         const auto& houses = c.meta().houseDict;
         ExpectRising(s, Column(houses, [](auto& h) { return h.UpgradeCost1; }), true, "UpgradeCost1");
         ExpectRising(s, Column(houses, [](auto& h) { return h.UpgradeCost2; }), true, "UpgradeCost2");
         ExpectRising(s, Column(houses, [](auto& h) { return h.UpgradeCost3; }), true, "UpgradeCost3");
         ExpectRising(s, Column(houses, [](auto& h) { return h.UpgradeCost4; }), true, "UpgradeCost4");
       }},
      {"[HOUSE POSITIONS]", "one row per house level",
       [](C c, S s) {
         // The two sections are tied together: adding a house level to one needs a row for it in
         // the other.
         if (c.gc.isoPositionController->housePositionDict.Keys() != c.meta().houseDict.Keys())
           s.FailSection(fmt::format("levels {} for house levels {}",
                                     fmt::join(c.gc.isoPositionController->housePositionDict.Keys(), " "),
                                     fmt::join(c.meta().houseDict.Keys(), " ")));
       }},
      {"[VEHICLE UPGRADES]", "levels 1..M in file order",
       [](C c, S s) { ExpectRun(s, c.meta().vehicleDict.Keys(), 1, {}); }},
      {"[VEHICLE UPGRADES]", "exactly 18 cost cells per row",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [level, v] : c.meta().vehicleDict) {
           ++row;
           // The layout takes any number of cost cells after the first two, so this rule is what
           // fixes the number at 18. The fault test that cuts one cost off a row depends on it.
           if (v->UpgradeCost.size() != 18) s.Fail(row, fmt::format("{} cost cells", v->UpgradeCost.size()));
         }
       }},
      {"[VEHICLE UPGRADES]", "capacity rising",
       [](C c, S s) {
         ExpectRising(s, Column(c.meta().vehicleDict, [](auto& v) { return v.Capacity; }), true, "capacity");
       }},
      {"[VEHICLE UPGRADES]", "costs rising along the row and with level",
       [](C c, S s) {
         // Makes two comparisons for each vehicle. Along the row a cost may equal the one before
         // it; against the same cost of the previous level it must be higher. Each reports its
         // first break, so a row can appear twice.
         std::size_t row = 0;
         const VehicleData* previous = nullptr;
         for (const auto& [level, v] : c.meta().vehicleDict) {
           ++row;
           for (std::size_t k = 1; k < v->UpgradeCost.size(); ++k)
             if (v->UpgradeCost[k] < v->UpgradeCost[k - 1]) {
               s.Fail(row, fmt::format("cost {} is {} after {}", k + 1, v->UpgradeCost[k], v->UpgradeCost[k - 1]));
               break;
             }
           // The first level has nothing to compare with. Rows may differ in length, so only the
           // costs both have are compared; the number of costs is a rule of its own.
           if (previous)
             for (std::size_t k = 0; k < std::min(v->UpgradeCost.size(), previous->UpgradeCost.size()); ++k)
               if (!(v->UpgradeCost[k] > previous->UpgradeCost[k])) {
                 s.Fail(row, fmt::format("cost {} is {}, not above the level before ({})", k + 1, v->UpgradeCost[k],
                                         previous->UpgradeCost[k]));
                 break;
               }
           previous = v.get();
         }
       }},
      {"[SHIPPING DEPOT POSITIONS]", "building levels 1..8",
       [](C c, S s) { ExpectRun(s, c.gc.isoPositionController->shippingDepotPositionDict.Keys(), 1, 8); }},
      {"[RESEARCH CENTER POSITIONS]", "building levels 1..8",
       [](C c, S s) { ExpectRun(s, c.gc.isoPositionController->researchCenterPositionDict.Keys(), 1, 8); }},
      {"[SILOS INFO]", "counts 1..S in order, S <= 10",
       [](C c, S s) { ExpectRun(s, c.meta().siloDict.Keys(), 1, {}, 10); }},
      {"[SILOS INFO]", "cost and awayTime rising",
       [](C c, S s) {
         ExpectRising(s, Column(c.meta().siloDict, [](auto& x) { return x.cost; }), true, "cost");
         ExpectRising(s, Column(c.meta().siloDict, [](auto& x) { return x.awayTime; }), true, "awayTime");
       }},
      {"[WOOL LEVEL UPGRADE]", "levels 1..15", [](C c, S s) { ExpectRun(s, c.meta().levelDict.Keys(), 1, 15); }},
      {"[WOOL LEVEL UPGRADE]", "Value, DiscoveryValue and UnlockValue rising",
       [](C c, S s) {
         const auto& levels = c.meta().levelDict;
         ExpectRising(s, Column(levels, [](auto& l) { return l.Value; }), true, "Value");
         ExpectRising(s, Column(levels, [](auto& l) { return l.DiscoveryValue; }), true, "DiscoveryValue");
         ExpectRising(s, Column(levels, [](auto& l) { return l.UnlockValue; }), true, "UnlockValue");
       }},
      {"[WOOL LEVEL UPGRADE]", "DiscoveryValue <= UnlockValue",
       [](C c, S s) {
         std::size_t row = 0;
         // The counter is raised in the if's own initialiser, so it moves on for every entry and
         // not only for a failing one. Several rules below use the same form.
         for (const auto& [level, l] : c.meta().levelDict)
           if (++row; l->DiscoveryValue > l->UnlockValue)
             s.Fail(row, fmt::format("discovery {} above unlock {}", l->DiscoveryValue, l->UnlockValue));
       }},

      // --- Research ---
      {"[COMMON RESEARCHES]", "ids 1..39 in order",
       [](C c, S s) { ExpectRun(s, c.meta().commonResearchesDict.Keys(), 1, 39); }},
      {"[COMMON RESEARCHES]", "tiers 1..9, sorted by tier",
       [](C c, S s) {
         const auto tiers = Column(c.meta().commonResearchesDict, [](auto& r) { return r.tierId; });
         // Not strict, since several researches share a tier: 1, 1, 2, 2 is in order and 1, 2, 1
         // is not.
         ExpectRising(s, tiers, false, "tier");
         for (std::size_t i = 0; i < tiers.size(); ++i)
           if (tiers[i] < 1 || tiers[i] > 9) s.Fail(i + 1, fmt::format("tier {}", tiers[i]));
       }},
      {"[COMMON RESEARCHES]", "every unlock tier has a research",
       [](C c, S s) {
         // Checked from the unlocking table's side: each tier that can be unlocked must hold at
         // least one research, otherwise unlocking it would offer nothing.
         std::set<int> tiers;
         for (const auto& [id, r] : c.meta().commonResearchesDict) tiers.insert(r->tierId);
         for (int tier : c.meta().commonResearchesUnlockDict.Keys())
           if (!tiers.contains(tier)) s.FailSection(fmt::format("no research in tier {}", tier));
       }},
      {"[COMMON RESEARCHES]", "only types 1, 2, 4 to 13 and 23, each at least once",
       [](C c, S s) {
         // The set is used in both directions: no row may have a type outside it, and each type in
         // it must turn up at least once. A new research type has to be added here.
         const std::set<int> allowed = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23};
         std::set<int> seen;
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().commonResearchesDict) {
           ++row;
           if (!allowed.contains(r->researchType)) s.Fail(row, fmt::format("type {}", r->researchType));
           seen.insert(r->researchType);
         }
         for (int type : allowed)
           if (!seen.contains(type)) s.FailSection(fmt::format("no research of type {}", type));
       }},
      {"[COMMON RESEARCHES]", "factorType 1 exactly for the percentage types",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().commonResearchesDict) {
           ++row;
           const bool percentage = metatest::IsPercentageResearchType(r->researchType);
           // Comparing the two truth values catches both mistakes: a percentage type without
           // factorType 1, and factorType 1 on a type that is not a percentage.
           if ((r->factorType == 1) != percentage)
             s.Fail(row, fmt::format("type {} has factorType {}", r->researchType, r->factorType));
         }
       }},
      {"[COMMON RESEARCHES]", "exactly totalUpgrades costs, rising",
       [](C c, S s) {
         const auto& rows = c.Rows("[COMMON RESEARCHES]");
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().commonResearchesDict) {
           ++row;
           // 7 fixed cells come before the costs, so a research with 5 upgrades must have exactly
           // 12 cells. CheckCells reports only rows that are too short; surplus costs are found
           // here, from the text.
           if (row <= rows.size() && rows[row - 1].cells.size() != 7 + std::size_t(r->totalUpgrades))
             s.Fail(row,
                    fmt::format("{} cost cells for {} upgrades", rows[row - 1].cells.size() - 7, r->totalUpgrades));
           for (std::size_t k = 1; k < r->upgradeCost.size(); ++k)
             if (!(r->upgradeCost[k] > r->upgradeCost[k - 1])) {
               s.Fail(row, fmt::format("cost {} is {} after {}", k + 1, r->upgradeCost[k], r->upgradeCost[k - 1]));
               break;
             }
         }
       }},
      {"[COMMON RESEARCHES]", "research 2 is the tier-1 shearing research at 5 %",
       [](C c, S s) {
         const auto r = c.meta().GetCommonResearchById(2);
         if (!r) return s.FailSection("no research 2");
         // The exact comparison works because 5 has an exact value in float. For the report, the
         // key's index plus one gives the data row.
         if (r->tierId != 1 || r->researchType != 8 || r->factor != 5.0f || r->factorType != 1)
           s.Fail(std::size_t(c.meta().commonResearchesDict.IndexOf(2) + 1),
                  fmt::format("tier {}, type {}, factor {} (factorType {})", r->tierId, r->researchType, r->factor,
                              r->factorType));
       }},
      {"[COMMON RESEARCHES TIER UNLOCKING]", "tiers 1..9",
       [](C c, S s) { ExpectRun(s, c.meta().commonResearchesUnlockDict.Keys(), 1, 9); }},
      {"[COMMON RESEARCHES TIER UNLOCKING]", "counts rising from 0",
       [](C c, S s) {
         // This table maps a tier straight to a number and not to an object, so Column, which
         // follows a pointer, does not fit and the values are gathered by hand.
         std::vector<double> counts;
         for (const auto& [tier, count] : c.meta().commonResearchesUnlockDict) counts.push_back(count);
         if (!counts.empty() && counts.front() != 0) s.Fail(1, fmt::format("count {}", counts.front()));
         ExpectRising(s, counts, true, "count");
       }},
      {"[EPIC RESEARCHES]", "ids 1..20", [](C c, S s) { ExpectRun(s, c.meta().epicResearchesDict.Keys(), 1, 20); }},
      {"[EPIC RESEARCHES]", "types by id as their analytics names",
       [](C c, S s) {
         // Indexed by id - 1, so id 4 must have type 14. Ids outside 1 to 20 are passed over to
         // keep the index in range; the rule on ids reports them.
         const int types[] = {3, 2, 7, 14, 4, 5, 15, 16, 17, 18, 19, 20, 21, 22, 11, 24, 25, 26, 27, 28};
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().epicResearchesDict) {
           ++row;
           if (id >= 1 && id <= 20 && r->researchType != types[id - 1])
             s.Fail(row, fmt::format("id {} has type {}, expected {}", id, r->researchType, types[id - 1]));
         }
       }},
      {"[EPIC RESEARCHES]", "every epic research shown",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().epicResearchesDict) {
           ++row;
           if (!r->showResearch) s.Fail(row, fmt::format("id {} is hidden", id));
         }
       }},
      {"[EPIC RESEARCHES]", "the depot's overload is 15 and the prestige boost 18",
       [](C c, S s) {
         // Both pairs must agree with the type list above, whose 15th entry is 11 and whose 18th
         // is 26. Here a missing research counts as a fault as well.
         for (const auto& [id, type] : {std::pair{15, 11}, std::pair{18, 26}})
           if (const auto r = c.meta().GetEpicResearchById(id); !r || r->researchType != type)
             s.FailSection(fmt::format("epic {} is not of type {}", id, type));
       }},
      {"[EPIC RESEARCHES]", "whole costs, all present",
       [](C c, S s) {
         const auto& rows = c.Rows("[EPIC RESEARCHES]");
         std::size_t row = 0;
         for (const auto& [id, r] : c.meta().epicResearchesDict) {
           ++row;
           if (row <= rows.size() && rows[row - 1].cells.size() != 7 + std::size_t(r->totalUpgrades))
             s.Fail(row,
                    fmt::format("{} cost cells for {} upgrades", rows[row - 1].cells.size() - 7, r->totalUpgrades));
         }
       }},
      {"[EPIC RESEARCHES]", "the cost reductions (ids 7, 8, 9) reach 50 % at the top",
       [](C c, S s) {
         // The reduction at the top is the factor times the number of upgrades, so 5 x 10 or 2.5 x
         // 20 both reach 50. The small tolerance allows for factors that single precision cannot
         // hold exactly. An id that is missing is left to the rule on ids.
         for (int id : {7, 8, 9})
           if (const auto r = c.meta().GetEpicResearchById(id);
               r && std::abs(double(r->factor) * r->totalUpgrades - 50) > 1e-3)
             s.Fail(std::size_t(c.meta().epicResearchesDict.IndexOf(id) + 1),
                    fmt::format("id {}: {} x {} upgrades", id, r->factor, r->totalUpgrades));
       }},

      // --- Progression ---
      {"[MISSIONS TABLE]", "ids 1..61",
       [](C c, S s) { ExpectRun(s, c.gc.missionMetaData->missionDataDict.Keys(), 1, 61); }},
      {"[MISSIONS TABLE]", "every MissionType 1..15 among the played missions",
       [](C c, S s) {
         std::set<int> seen;
         // Mission 61 is left out, so a type that occurs only there counts as missing.
         for (const auto& m : c.gc.missionMetaData->GetAllMissions())
           if (m->Id < 61) seen.insert(int(m->Type));
         for (int type = 1; type <= 15; ++type)
           if (!seen.contains(type)) s.FailSection(fmt::format("no mission of type {}", type));
       }},
      {"[MISSIONS TABLE]", "RewardType 0, 1, 2 or 7",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& m : c.gc.missionMetaData->GetAllMissions()) {
           ++row;
           const int type = int(m->RewardType);
           if (type != 0 && type != 1 && type != 2 && type != 7) s.Fail(row, fmt::format("reward type {}", type));
         }
       }},
      {"[MISSIONS TABLE]", "targets rising within a type",
       [](C c, S s) {
         // Remembers the last target for each type, so missions of different types may be mixed.
         // Targets 10 (type 1), 500 (type 2), 25 (type 1) pass, because 25 is compared with 10. A
         // later type-1 target of 25 or less would be reported.
         std::map<int, double> last;
         std::size_t row = 0;
         for (const auto& m : c.gc.missionMetaData->GetAllMissions()) {
           ++row;
           if (m->Id >= 61) continue;  // the placeholder is never played
           const auto previous = last.find(int(m->Type));
           if (previous != last.end() && !(m->TargetValue > previous->second))
             s.Fail(row, fmt::format("type {} target {} after {}", int(m->Type), m->TargetValue, previous->second));
           last[int(m->Type)] = m->TargetValue;
         }
       }},
      {"[PRESTIGE]", "levels 1..P without gaps, thresholds strictly rising from 0",
       [](C c, S s) {
         const auto& table = c.gc.prestigeController->prestigeMonumentController.Get()->prestigeDataDict;
         ExpectRun(s, table.Keys(), 1, {});
         ExpectRising(s, Column(table, [](auto& p) { return p.spiritWoolCount; }), true, "threshold");
         // The first level stands as soon as the monument does.
         if (table.Size() == 0 || table.begin()->second->spiritWoolCount != 0)
           s.Fail(1, "the first level's threshold is not 0");
       }},
      {"[TROPHY CABNET]", "WoolID 1..15", [](C c, S s) { ExpectRun(s, c.meta().trophyCabnetDict.Keys(), 1, 15); }},
      {"[TROPHY CABNET]", "Bronze < Silver < Gold < Platinum",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [wool, t] : c.meta().trophyCabnetDict)
           if (++row; !(t->Bronze < t->Silver && t->Silver < t->Gold && t->Gold < t->Platinum))
             s.Fail(row, fmt::format("{} {} {} {}", t->Bronze, t->Silver, t->Gold, t->Platinum));
       }},
      {"[TROPHY CABNET]", "Type written GoldenWool or SpiritWool",
       [](C c, S s) {
         // Reads the cell as written, so the spelling and the capitals must match exactly. Rows
         // too short to have a sixth cell are left to CheckCells.
         const auto& rows = c.Rows("[TROPHY CABNET]");
         for (std::size_t r = 0; r < rows.size(); ++r)
           if (rows[r].cells.size() > 5 && rows[r].cells[5] != "GoldenWool" && rows[r].cells[5] != "SpiritWool")
             s.Fail(r + 1, fmt::format("type \"{}\"", rows[r].cells[5]));
       }},
      {"[TROPHY CABNET GOALS]", "TrophyID 0..3",
       [](C c, S s) { ExpectRun(s, c.meta().trophyCabnetGoalsDict.Keys(), 0, 4); }},
      {"[TROPHY CABNET GOALS]", "goals above 1, rising",
       [](C c, S s) {
         const auto goals = Column(c.meta().trophyCabnetGoalsDict, [](auto& g) { return g.Goal; });
         // Testing the first goal is enough: the strict rise checked next puts all the others
         // above it.
         if (!goals.empty() && !(goals.front() > 1)) s.Fail(1, fmt::format("goal {}", goals.front()));
         ExpectRising(s, goals, true, "goal");
       }},
      {"[BASE BUILDING]", "types 1..5 once each",
       [](C c, S s) {
         // Types are taken from the text in file order. A cell that is not whole becomes -1, which
         // breaks the expected run and so is reported instead of making std::stoi throw.
         std::vector<int> types;
         for (const auto& row : c.Rows("[BASE BUILDING]"))
           types.push_back(IsWhole(row.cells[0]) ? std::stoi(row.cells[0]) : -1);
         ExpectRun(s, types, 1, 5);
       }},
      {"[BASE BUILDING]", "one maxLevels for all five, with that many rising costs",
       [](C c, S s) {
         const auto& island = *c.gc.isoMapExpansionController;
         // The castle's level count is the yardstick for the other buildings. If there is no
         // castle, that comparison is dropped, while the checks on costs still run.
         const auto castle = island.GetBuildingData(BaseBuildingType::Castle);
         for (int type = 1; type <= 5; ++type) {
           const auto building = island.GetBuildingData(BaseBuildingType(type));
           if (!building) continue;
           if (castle && building->maxLevels != castle->maxLevels)
             s.Fail(std::size_t(type),
                    fmt::format("{} levels, the castle has {}", building->maxLevels, castle->maxLevels));
           for (std::size_t k = 1; k < building->upgradeCosts.size(); ++k)
             if (!(building->upgradeCosts[k] > building->upgradeCosts[k - 1]))
               s.Fail(std::size_t(type), fmt::format("cost {} is {} after {}", k + 1, building->upgradeCosts[k],
                                                     building->upgradeCosts[k - 1]));
           const auto& rows = c.Rows("[BASE BUILDING]");
           // Uses the type as the row number, which holds because the rule above wants types 1 to
           // 5 in file order. Two fixed cells come first, so a building with 10 levels needs 12
           // cells.
           if (std::size_t(type) <= rows.size() && rows[type - 1].cells.size() != 2 + std::size_t(building->maxLevels))
             s.Fail(std::size_t(type),
                    fmt::format("{} cost cells for {} levels", rows[type - 1].cells.size() - 2, building->maxLevels));
         }
       }},
      {"[BANK ORB ADDITIONS]", "WoolID 1..15",
       [](C c, S s) { ExpectRun(s, c.meta().orbBankRewardDict.Keys(), 1, 15); }},
      {"[HUD INACTIVITY ANIMATION TIME]", "a row for ButtonId 1",
       [](C c, S s) {
         if (!c.meta().HUDInactivityDict.Contains(1)) s.FailSection("no ButtonId 1");
       }},

      // --- Birds and gifts ---
      {"[STORK REWARD]", "a row per wool level 1..15",
       [](C c, S s) { ExpectWoolLevels(s, c.gc.droneMetaData->droneDict); }},
      {"[STORK REWARD]", "min <= max", [](C c, S s) { ExpectBirdRows(s, c.gc.droneMetaData->droneDict); }},
      {"[STORK REWARD]", "premium + builder percentage below 100",
       [](C c, S s) { ExpectBirdShares(s, c.gc.droneMetaData->droneDict); }},
      {"[EAGLE REWARD]", "a row per wool level 1..15",
       [](C c, S s) { ExpectWoolLevels(s, c.gc.droneMetaData->eliteDroneDict); }},
      {"[EAGLE REWARD]", "min <= max", [](C c, S s) { ExpectBirdRows(s, c.gc.droneMetaData->eliteDroneDict); }},
      {"[EAGLE REWARD]", "premium + builder percentage below 100",
       [](C c, S s) { ExpectBirdShares(s, c.gc.droneMetaData->eliteDroneDict); }},
      {"[EAGLE REWARD]", "in-boost spawn times shorter",
       [](C c, S s) {
         std::size_t row = 0;
         // Both ends of the range must be strictly shorter in a boost, and the boosted range must
         // itself be in order: 20 to 40 against 60 to 120 passes, 20 to 120 against 60 to 120 does
         // not.
         for (const auto& [level, b] : c.gc.droneMetaData->eliteDroneDict)
           if (++row; !(b->SpawnTimeMinInBoost < b->SpawnTimeMin && b->SpawnTimeMaxInBoost < b->SpawnTimeMax &&
                        b->SpawnTimeMinInBoost <= b->SpawnTimeMaxInBoost))
             s.Fail(row, fmt::format("in boost {} to {}, else {} to {}", b->SpawnTimeMinInBoost, b->SpawnTimeMaxInBoost,
                                     b->SpawnTimeMin, b->SpawnTimeMax));
       }},
      {"[DELIVERY PACKAGE]", "a row per wool level 1..15",
       [](C c, S s) { ExpectWoolLevels(s, c.gc.deliveryPackageController->deliveryPackageData); }},
      {"[DELIVERY PACKAGE]", "min <= max",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [level, p] : c.gc.deliveryPackageController->deliveryPackageData)
           if (++row; p->minimunInterval > p->maximumInterval)
             s.Fail(row, fmt::format("interval {} to {}", p->minimunInterval, p->maximumInterval));
       }},
      {"[STORK BUILDER REWARD]", "16 rows, row k for wool level k",
       [](C c, S s) { ExpectBuilderList(s, c.gc.droneMetaData->droneBuilderRewards); }},
      {"[EAGLE BUILDER REWARD]", "16 rows, row k for wool level k",
       [](C c, S s) { ExpectBuilderList(s, c.gc.droneMetaData->eliteDroneBuilderRewards); }},
      {"[DELIVERY GIFT BUILDER TABLE]", "16 rows, row k for wool level k",
       [](C c, S s) { ExpectBuilderList(s, c.gc.deliveryPackageController->builderDeliveryReward); }},
      {"[ADS GIFT BUILDER TABLE]", "16 rows, row k for wool level k",
       [](C c, S s) { ExpectBuilderList(s, c.gc.videoAdsController->builderDeliveryReward); }},
      {"[STORK PREMIUM REWARD]", "probabilities add up to 100",
       [](C c, S s) {
         ExpectSum(s, ListColumn(c.gc.droneMetaData->dronePremiumRewards, [](auto& r) { return r.Probability; }), 100,
                   "probabilities");
       }},
      {"[EAGLE PREMIUM REWARD]", "probabilities add up to 100",
       [](C c, S s) {
         ExpectSum(s, ListColumn(c.gc.droneMetaData->eliteDronePremiumRewards, [](auto& r) { return r.Probability; }),
                   100, "probabilities");
       }},
      {"[DELIVERY GIFT EPIC TABLE]", "probabilities add up to 100",
       [](C c, S s) {
         ExpectSum(
             s, ListColumn(c.gc.deliveryPackageController->epicDeliveryReward, [](auto& r) { return r.Probability; }),
             100, "probabilities");
       }},
      {"[DELIVERY GIFT COMMON TABLE]", "probabilities add up to 100",
       [](C c, S s) {
         ExpectSum(
             s, ListColumn(c.gc.deliveryPackageController->commonDeliveryReward, [](auto& r) { return r.Probability; }),
             100, "probabilities");
       }},
      {"[ADS GIFT COMMON TABLE]", "positive weights",
       [](C c, S s) { ExpectPositiveWeights(s, c.gc.videoAdsController->commonDeliveryReward); }},
      {"[ADS GIFT EPIC TABLE]", "positive weights",
       [](C c, S s) { ExpectPositiveWeights(s, c.gc.videoAdsController->epicDeliveryReward); }},
      {"[ADS GIFT EPIC TABLE]", "golden-wool amounts whole",
       [](C c, S s) { ExpectWholeAmounts(s, c.gc.videoAdsController->epicDeliveryReward); }},

      // --- Offers ---
      {"[ADS DATA]", "one row", [](C c, S s) { ExpectRowCount(s, c.Rows("[ADS DATA]"), 1); }},
      {"[Sponsord Link]", "enabled 1, iconIndex -1..3, platform 0",
       [](C c, S s) {
         const auto& rows = c.Rows("[Sponsord Link]");
         for (std::size_t r = 0; r < rows.size(); ++r) {
           const auto& cells = rows[r].cells;
           if (cells.size() < 8) continue;
           // Compared as text, so just "1" passes, not "01" or "true". For the icon below, IsWhole
           // comes first in the condition because std::stoi must not be given text without a
           // number.
           if (cells[1] != "1") s.Fail(r + 1, "enabled " + cells[1]);
           if (!IsWhole(cells[2]) || std::stoi(cells[2]) < -1 || std::stoi(cells[2]) > 3)
             s.Fail(r + 1, "iconIndex " + cells[2]);
           if (cells[7] != "0") s.Fail(r + 1, "platform " + cells[7]);
         }
       }},
      {"[Sponsord Link]", "an https link",
       [](C c, S s) {
         const auto& rows = c.Rows("[Sponsord Link]");
         for (std::size_t r = 0; r < rows.size(); ++r)
           if (rows[r].cells.size() > 5 &&
               (rows[r].cells[5].rfind("https://", 0) != 0 || rows[r].cells[5].size() <= 8 ||
                rows[r].cells[5].find_first_of(" \t") != std::string::npos))
             s.Fail(r + 1, "link \"" + rows[r].cells[5] + "\"");
       }},
      {"[DAILY LOGIN BONUS]", "ids 1..D",
       [](C c, S s) { ExpectRun(s, c.gc.dailyRewardMetaData->GetDailyRewardData().Keys(), 1, {}); }},
      {"[DAILY LOGIN BONUS]", "probabilities add up to 100",
       [](C c, S s) {
         ExpectSum(s,
                   Column(c.gc.dailyRewardMetaData->GetDailyRewardData(), [](auto& d) { return d.rewardProbability; }),
                   100, "probabilities");
       }},
      {"[SPINWHEEL]", "ids 1..4",
       [](C c, S s) { ExpectRun(s, c.gc.spinWheelController->spinWheelDataDict.Keys(), 1, 4); }},
      {"[SPINWHEEL]", "rewards 2, 3, 4, 8 by id",
       [](C c, S s) {
         const double rewards[] = {2, 3, 4, 8};
         std::size_t row = 0;
         for (const auto& [id, spin] : c.gc.spinWheelController->spinWheelDataDict) {
           ++row;
           // Rewards are matched by position, so exchanging two rows' rewards is a fault although
           // the same four values are present. The row guard keeps the index inside the list when
           // there are too many rows.
           if (row <= 4 && spin->spinReward != rewards[row - 1])
             s.Fail(row, fmt::format("spinReward {}, expected {}", spin->spinReward, rewards[row - 1]));
         }
       }},
      {"[SPINWHEEL]", "weights add up to 100",
       [](C c, S s) {
         ExpectSum(s, Column(c.gc.spinWheelController->spinWheelDataDict, [](auto& d) { return d.spinProbability; }),
                   100, "weights");
       }},
      {"[BANKLEVELS]", "levels ascending, rewardPercentage rising",
       [](C c, S s) {
         // Levels must ascend but may leave gaps, unlike the tables checked with ExpectRun.
         // ExpectRising accepts an empty list, so the empty table has to be tested on its own.
         const auto& levels = c.gc.piggyBankController->LevelDataDict;
         std::vector<double> keys;
         for (int key : levels.Keys()) keys.push_back(key);
         ExpectRising(s, keys, true, "level");
         ExpectRising(s, Column(levels, [](auto& b) { return b.rewardPercentage; }), true, "rewardPercentage");
         if (levels.Empty()) s.FailSection("no rows");
       }},
      {"[PERMITS]", "ids 1..3, status 1, permitEpicID 7, 9, 8",
       [](C c, S s) {
         const auto& permits = c.gc.permitShopController->permitsDict;
         ExpectRun(s, permits.Keys(), 1, 3);
         // In the order of the rows and not sorted: the second permit must have 9 and the third 8.
         const int epic[] = {7, 9, 8};
         std::size_t row = 0;
         for (const auto& [id, p] : permits) {
           ++row;
           if (!p->permitStatus) s.Fail(row, "status 0");
           if (row <= 3 && p->permitEpicID != epic[row - 1])
             s.Fail(row, fmt::format("permitEpicID {}, expected {}", p->permitEpicID, epic[row - 1]));
         }
       }},
      {"[DRAGONS]", "IDs 1..20, all shown",
       [](C c, S s) {
         const auto& dogs = c.gc.dogHouseController->dogsDict;
         ExpectRun(s, dogs.Keys(), 1, 20);
         std::size_t row = 0;
         for (const auto& [id, dog] : dogs)
           if (++row; !dog->status) s.Fail(row, fmt::format("dog {} not shown", id));
       }},
      {"[DRAGONS]", "orders 1..20 without gaps, the order-1 dog free",
       [](C c, S s) {
         // The orders need not follow the order of the file, so they are gathered and sorted
         // before the run is checked. A repeated order breaks the run: 1, 2, 2, 4 stops with "key
         // 2, expected 3".
         std::vector<int> orders;
         for (const auto& [id, dog] : c.gc.dogHouseController->dogsDict) {
           orders.push_back(dog->orderID);
           if (dog->orderID == 1 && dog->cost != 0)
             s.FailSection(fmt::format("the order-1 dog {} costs {}", id, dog->cost));
         }
         std::sort(orders.begin(), orders.end());
         ExpectRun(s, orders, 1, 20);
       }},
      {"[DRAGONS]", "nestID and eggID from 1",
       [](C c, S s) {
         std::size_t row = 0;
         for (const auto& [id, dog] : c.gc.dogHouseController->dogsDict)
           if (++row; dog->nestID < 1 || dog->eggID < 1)
             s.Fail(row, fmt::format("nest {} egg {}", dog->nestID, dog->eggID));
       }},
      {"[NEWS INCOMING PERCENTAGE]", "ids 1..3, rising within 0..100",
       [](C c, S s) {
         const auto& news = c.gc.newsController->newsFrequencyData;
         ExpectRun(s, news.Keys(), 1, 3);
         const auto values = Column(news, [](auto& n) { return n.percentageFarmValueNeeded; });
         ExpectRising(s, values, true, "percentage");
         for (std::size_t i = 0; i < values.size(); ++i)
           if (values[i] < 0 || values[i] > 100) s.Fail(i + 1, fmt::format("percentage {}", values[i]));
       }},
      {"[SNOW]", "one row, min <= max",
       [](C c, S s) {
         ExpectRowCount(s, c.Rows("[SNOW]"), 1);
         // The pointer is tested first, as there may be no snow data to read; the row count above
         // then reports the section.
         if (const auto& snow = c.meta().snowData; snow && (snow->minimumDelayInterval > snow->maximumDelayInterval ||
                                                            snow->minimumLifeInterval > snow->maximumLifeInterval))
           s.Fail(1, fmt::format("delay {} to {}, life {} to {}", snow->minimumDelayInterval,
                                 snow->maximumDelayInterval, snow->minimumLifeInterval, snow->maximumLifeInterval));
       }},
      {"[TROPHY CABNET POSITIONS]", "one placeholder row",
       [](C c, S s) { ExpectRowCount(s, c.Rows("[TROPHY CABNET POSITIONS]"), 1); }},
      {"[FORKLIFTERS]", "one placeholder row", [](C c, S s) { ExpectRowCount(s, c.Rows("[FORKLIFTERS]"), 1); }},
  };
  return rules;
}

// ---------------------------------------------------------------------------------------
// The initial game state

std::vector<Violation> CheckGameState(std::string_view text) {
  // Goes in three steps: the shape of the text, its rows one by one, then the values as the real
  // loader parses them. The first two name ids and rows by reading the text themselves, so they
  // report even where the loader throws.
  std::vector<Violation> out;
  const std::string section = "[INITIAL GAMESTATE]";
  auto fail = [&](std::size_t row, std::size_t line, std::string rule, std::string detail) {
    out.push_back({section, row, line, std::move(rule), std::move(detail)});
  };
  if (text.find_first_of("\r\t\"\\") != std::string_view::npos ||
      std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    fail(0, 0, "pure ASCII, LF line breaks, no quotes", "");
  const auto lines = SplitLines(text);
  // Name, header and [END] make at least three lines. If the start is wrong, the rows cannot be
  // located, so the check ends here instead of reporting each line.
  if (lines.size() < 3 || SplitCells(lines[0], ',')[0] != section) {
    fail(0, 1, "one [INITIAL GAMESTATE] section", "the file does not start with it");
    return out;
  }
  std::map<int, std::pair<std::string, std::size_t>> values;  // id -> value, row
  // Line index 2 is the first data row, after the name and the header. row counts from 1 for the
  // reports, while i + 1 is the line in the file.
  std::size_t i = 2, row = 0;
  for (; i < lines.size() && SplitCells(lines[i], ',')[0] != "[END]"; ++i) {
    ++row;
    const auto cells = SplitCells(lines[i], ',');
    if (cells.size() < 3 || !IsWhole(cells[0])) {
      fail(row, i + 1, "rows of id, field name, value", std::string(lines[i]));
      // A malformed row is not entered in values, so its id is later reported as missing too.
      continue;
    }
    const int id = std::stoi(cells[0]);
    if (id < 1 || id > 34)
      fail(row, i + 1, "ids 1..34, each once", fmt::format("id {}", id));
    else if (!values.emplace(id, std::make_pair(cells[2], row)).second)
      fail(row, i + 1, "ids 1..34, each once", fmt::format("id {} again", id));
    if (cells[1] != metatest::GameStateFieldName(id))
      fail(row, i + 1, "the name cell names the field", fmt::format("\"{}\" for id {}", cells[1], id));
    // The ids whose fields may hold a fraction. All the others must be written without a point, so
    // "2.0" is refused for them.
    const bool fractional = id == 2 || id == 3 || id == 11 || id == 12 || id == 19;
    if (fractional ? !IsNumber(cells[2]) : !IsWhole(cells[2]))
      fail(row, i + 1, "whole numbers except ids 2, 3, 11, 12, 19", fmt::format("id {} is \"{}\"", id, cells[2]));
  }
  if (i >= lines.size())
    fail(0, 0, "one [INITIAL GAMESTATE] section", "no [END] line");
  else if (i + 1 < lines.size())
    fail(0, i + 2, "one [INITIAL GAMESTATE] section", "lines after [END]");
  // i stands on the [END] line, or at the end of the text when there is none. Going through all
  // the ids afterwards finds the gaps, which a look at the rows alone would not show.
  for (int id = 1; id <= 34; ++id)
    if (!values.contains(id)) fail(0, 0, "ids 1..34, each once", fmt::format("id {} missing", id));

  GameState state;
  try {
    state = GameStateloader::ParseGameState(text);
  } catch (const std::exception& e) {
    fail(0, 0, "loads through the game-state loader", e.what());
    // Without a parsed state there are no values to check. The findings gathered so far are still
    // returned.
    return out;
  }
  // Tests for the id first, because operator[] on a map would add an empty entry for one that is
  // missing. Row 0 then means that no row is known.
  auto rowOf = [&](int id) { return values.contains(id) ? values[id].second : 0; };
  // value is a generic parameter so that whole and fractional fields both print as they are. The
  // id given in each call serves to find the row and to name the field in the message, so it must
  // be the id the loader reads into that field.
  auto expect = [&](bool ok, int id, std::string rule, auto value) {
    if (!ok) fail(rowOf(id), 0, std::move(rule), fmt::format("id {} is {}", id, value));
  };
  expect(state.timeDurationForWrap1Hour == 1, 27, "warps of 1, 4 and 8 hours (ids 27, 28, 29)",
         state.timeDurationForWrap1Hour);
  expect(state.timeDurationForWrap4Hour == 4, 28, "warps of 1, 4 and 8 hours (ids 27, 28, 29)",
         state.timeDurationForWrap4Hour);
  expect(state.timeDurationForWrap8Hour == 8, 29, "warps of 1, 4 and 8 hours (ids 27, 28, 29)",
         state.timeDurationForWrap8Hour);
  expect(state.HoldButtonProductionRate > 0, 4, "ids 4 and 11 above 0", state.HoldButtonProductionRate);
  expect(state.WoolSackProductionRate > 0, 11, "ids 4 and 11 above 0", state.WoolSackProductionRate);
  expect(state.RuningSheepBonus >= 1, 5, "id 5 at least 1", state.RuningSheepBonus);
  // Compares two fields with each other, so raising id 5 alone can make id 6 fail. The report
  // names id 6 in that case.
  expect(state.CapRuningSheepBonus >= state.RuningSheepBonus, 6, "id 6 at least id 5", state.CapRuningSheepBonus);
  expect(state.VehicleSlots >= 1, 14, "ids 14 and 34 at least 1", state.VehicleSlots);
  expect(state.runningBonusMultiplyer >= 1, 34, "ids 14 and 34 at least 1", state.runningBonusMultiplyer);
  expect(state.timeDurationForUnlimitedSheep > 0, 25, "boost durations above 0 (ids 25, 26, 31, 33)",
         state.timeDurationForUnlimitedSheep);
  expect(state.timeDurationForVideoAds > 0, 26, "boost durations above 0 (ids 25, 26, 31, 33)",
         state.timeDurationForVideoAds);
  expect(state.timeDurationForUnlimitedBirds > 0, 31, "boost durations above 0 (ids 25, 26, 31, 33)",
         state.timeDurationForUnlimitedBirds);
  expect(state.timeDurationForRunningBonus > 0, 33, "boost durations above 0 (ids 25, 26, 31, 33)",
         state.timeDurationForRunningBonus);
  return out;
}

// ---------------------------------------------------------------------------------------
// The language table

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes belong together. Bytes 0x80 to 0xC1 and those above 0xF4
    // cannot start a character and give 0, which refuses the text. For example 0xC3 0xA9 is one
    // character of two bytes.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for negative values, and bytes of non-Latin text
  // are negative where char is signed. In the default "C" locale only A to Z change, so the bytes
  // of UTF-8 characters stay whole.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<Violation> CheckLanguageFile(std::string_view text) {
  std::vector<Violation> out;
  const std::string file = "LanguageFile";
  auto fail = [&](std::size_t line, std::string rule, std::string detail) {
    out.push_back({file, 0, line, std::move(rule), std::move(detail)});
  };
  if (!IsUtf8(text)) fail(0, "UTF-8", "");
  if (text.find('\r') != std::string_view::npos) fail(0, "LF line breaks", "");
  const auto lines = SplitLines(text);
  // The key column's heading is not read; "K" and "KEY" both stand.
  std::vector<std::string> heading = {"K", "EN", "DE", "RU", "PT", "PL", "ES", "FR", "ZH", "JP", "AR"};
  auto first = lines.empty() ? std::vector<std::string>{} : SplitCells(lines[0], '\t');
  // The file may use either heading for the key column. Adapting the expected list lets one
  // comparison check all eleven columns.
  if (!first.empty() && first[0] == "KEY") heading[0] = "KEY";
  if (first != heading) {
    fail(1, "heading K EN DE RU PT PL ES FR ZH JP AR", lines.empty() ? "" : std::string(lines[0]));
    // The languages are found by column below, so with a wrong heading every later message would
    // name the wrong language.
    return out;
  }
  std::map<std::string, std::vector<std::string>> keys;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    auto cells = SplitCells(lines[i], '\t');
    if (cells.size() < 2) fail(i + 1, "every line holds a tab", std::string(lines[i]));
    if (cells.size() > heading.size()) fail(i + 1, "no more cells than the heading", cells[0]);
    // If a key is written twice, the later line replaces the earlier one. std::move is only a
    // cast, so cells[0] can still be read as the key; the contents move in the assignment.
    keys[cells[0]] = std::move(cells);
  }
  std::map<std::string, std::vector<std::vector<std::string>>> names;  // kind -> language -> 19 names
  for (const char* kind : {"CurrencyShortNotations", "CurrencyLongNotations"}) {
    auto& perLanguage = names[kind];
    // One list for each heading column, so that names[kind][l] goes with heading[l]. Element 0
    // belongs to the key column and stays empty.
    perLanguage.assign(heading.size(), {});
    for (int k = 1; k <= 19; ++k) {
      const std::string key = fmt::format("{}{}", kind, k);
      const auto found = keys.find(key);
      if (found == keys.end()) {
        fail(0, "the 38 notation keys", key + " missing");
        // Leaves the lists of this kind shorter than 19. The comparisons with the full English and
        // German lists run only at 19, so a missing key does not also bring up findings about
        // shifted names.
        continue;
      }
      for (std::size_t l = 1; l < heading.size(); ++l) {
        // A line may have fewer cells than the heading; the missing ones read as empty and are
        // reported. The empty text is still added, which keeps position k - 1 for name k in every
        // language.
        const std::string cell = l < found->second.size() ? found->second[l] : "";
        if (cell.empty()) fail(0, "every notation cell filled", fmt::format("{} {}", key, heading[l]));
        perLanguage[l].push_back(cell);
      }
    }
  }
  const auto& shortEn = names["CurrencyShortNotations"][1];
  const auto& longEn = names["CurrencyLongNotations"][1];
  if (shortEn.size() == 19 && shortEn != metatest::EnglishShortNotations())
    fail(0, "English short names M, B, T, Qa ... Nod", fmt::format("{}", fmt::join(shortEn, " ")));
  // The long names are compared in lower case, so their capitals are free, while the short names
  // above must match exactly.
  if (longEn.size() == 19) {
    std::vector<std::string> lower;
    for (const auto& name : longEn) lower.push_back(Lower(name));
    if (lower != metatest::EnglishLongNotations())
      fail(0, "English long names million ... novemdecillion", fmt::format("{}", fmt::join(longEn, " ")));
  }
  const auto& longDe = names["CurrencyLongNotations"][2];
  // The names start at 10^6 and go up by a factor of 1000, so index 1 is 10^9. That is a billion
  // in English but a Milliarde in German, which makes this the place where a copied English scale
  // shows.
  if (longDe.size() == 19 && longDe[1].find("Milliarde") == std::string::npos)
    fail(0, "German in the long scale (Milliarde for 10^9)", longDe[1]);
  for (const char* kind : {"CurrencyShortNotations", "CurrencyLongNotations"})
    for (std::size_t l = 1; l < heading.size(); ++l) {
      const auto& list = names[kind][l];
      // A set drops repeats, so it is smaller than the list when two names are equal. Two amounts
      // of different size would then look the same to the player. Two empty cells count as equal
      // names too.
      if (std::set<std::string>(list.begin(), list.end()).size() != list.size())
        fail(0, "names differ within a language", fmt::format("{} {}", kind, heading[l]));
    }
  for (std::size_t l : {3u, 8u, 9u, 10u}) {  // RU, ZH, JP, AR
    const auto& list = names["CurrencyLongNotations"][l];
    for (std::size_t k = 0; k < list.size() && k < longEn.size(); ++k)
      if (Lower(list[k]) == Lower(longEn[k])) {
        fail(0, "each language its own words", fmt::format("{} uses \"{}\"", heading[l], list[k]));
        break;
      }
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// The checks

class BuiltInTables : public MetaTablesEnvironment {
 protected:
  // Every violation of the data tables in text: shape and cells as written, the load through
  // the real loader, then every rule over the receivers.
  std::vector<Violation> CheckTables(const std::string& text) {
    std::vector<Violation> out;
    // The checks on the text run before the load, so their findings are kept when the loader
    // throws.
    const RawText raw = ScanTables(text, out);
    CheckCells(raw, out);
    // The built-in text reads the same whether or not it went through the cached path's clean-up.
    if (MetaLoader::NormaliseDownloadedText(text) != text)
      out.push_back({"(file)", 0, 0, "reads the same on the cached path", "quotes or backslash sequences"});
    // The fault test calls this once for each fault within a single test, so each call puts its
    // own text in place and starts a new game before it loads.
    SetBuiltIn(text);
    FreshGame();
    try {
      MetaLoader::LoadData(false);
    } catch (const std::exception& e) {
      // A load that throws becomes one finding under "(load)", and the rules are skipped, because
      // the receivers may then be filled only in part. The faults with NaN, wrong signs or too
      // large values are expected to end here.
      out.push_back({"(load)", 0, 0, "loads through the real loader", e.what()});
      return out;
    }
    const Context context{raw, Game()};
    for (const Rule& rule : Rules()) {
      const Sink sink{raw, out, rule.section, rule.rule};
      // Each rule has its own try block, so a check that throws counts as a failure of that rule
      // and the rest still run.
      try {
        rule.check(context, sink);
      } catch (const std::exception& e) {
        sink.FailSection(std::string("the check failed: ") + e.what());
      }
    }
    return out;
  }

  // The shipped file, or nothing when the content has not landed in this tree.
  static std::optional<std::string> Shipped(const char* name) {
    return engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText(name);
  }

  // The tables to inject faults into: the shipped ones when present, else the fixture.
  static metatest::TableText Base() {
    // Cuts the shipped text back into sections with a name, a header and rows, so that a fault can
    // be put into one section and the whole rendered again. Everything kept is copied into
    // strings, since the lines are views into a text that ends with this function.
    const auto shipped = Shipped(MetaLoader::kResourceName);
    if (!shipped) return metatest::ValidTables();
    metatest::TableText t;
    const auto lines = SplitLines(*shipped);
    for (std::size_t i = 0; i < lines.size();) {
      metatest::TableSection section{std::string(lines[i]), i + 1 < lines.size() ? std::string(lines[i + 1]) : "", {}};
      // Starts two lines on, past the name and the header, and stops at [END]; the step after the
      // loop passes over the [END] line itself.
      for (i += 2; i < lines.size() && SplitCells(lines[i], ',')[0] != "[END]"; ++i)
        section.rows.emplace_back(lines[i]);
      ++i;
      t.sections.push_back(std::move(section));
    }
    return t;
  }
};

TEST_F(BuiltInTables, EverySectionHasItsLayoutAndRules) {
  std::set<std::string> covered;
  // Checks the match in both directions. A rule for a name the loader does not know would find
  // nothing to read, and a section added to the loader fails here until it has both a layout and a
  // rule.
  for (const Rule& rule : Rules()) {
    EXPECT_TRUE(MetaLoader::AllMetaTables().Contains(rule.section)) << rule.section;
    covered.insert(rule.section);
  }
  for (const auto& [name, handler] : MetaLoader::AllMetaTables()) {
    EXPECT_TRUE(Layouts().contains(name)) << name << " has no cell layout";
    EXPECT_TRUE(covered.contains(name)) << name << " has no rule";
  }
}

TEST_F(BuiltInTables, TheFixtureObeysEveryRule) {
  // Shows that the checks raise nothing on valid input, which gives the fault tests below their
  // meaning. It needs no shipped files, so it runs even where those tests are skipped.
  const auto tables = CheckTables(metatest::ValidTables().Render());
  EXPECT_TRUE(tables.empty()) << DescribeAll(tables);
  const auto state = CheckGameState(metatest::ValidGameState());
  EXPECT_TRUE(state.empty()) << DescribeAll(state);
  const auto language = CheckLanguageFile(metatest::ValidLanguageFile());
  EXPECT_TRUE(language.empty()) << DescribeAll(language);
}

TEST_F(BuiltInTables, ShippedMetaDataObeysEveryRule) {
  const auto text = Shipped(MetaLoader::kResourceName);
  if (!text) GTEST_SKIP() << "assets/Files/metaData.txt is not in this tree yet";
  const auto violations = CheckTables(*text);
  // Adds one failure for each violation, so a single run lists everything that is wrong with the
  // file.
  for (const auto& v : violations) ADD_FAILURE() << Describe(v);
}

// The chain opens on sheep for cash, then cash held for golden wool, then shipping (out of
// reach on a fresh farm) for builder orbs.
TEST_F(BuiltInTables, ShippedMissionsOpenTheChainAsTuned) {
  const auto text = Shipped(MetaLoader::kResourceName);
  if (!text) GTEST_SKIP() << "assets/Files/metaData.txt is not in this tree yet";
  // This call is needed for more than its result: it loads the shipped tables into the receivers,
  // and the missions below are read from there.
  ASSERT_TRUE(CheckTables(*text).empty());
  const auto& missions = *GameController::SharedInstance().missionMetaData;
  struct First {
    int id;
    MissionType type;
    double target;
    RewardType reward;
  };
  for (const First& f : {First{1, MissionType::ProduceXSheep, 10, RewardType::Cash},
                         First{2, MissionType::XAmountInBank, 500, RewardType::GoldenWool},
                         First{3, MissionType::XShippingCapacity, 160, RewardType::builderOrbs}}) {
    const auto m = missions.GetMission(f.id);
    // Stops the test when a mission is missing, because the lines below read through m.
    ASSERT_TRUE(m) << f.id;
    EXPECT_EQ(m->Type, f.type) << f.id;
    EXPECT_EQ(m->TargetValue, f.target) << f.id;
    EXPECT_EQ(m->RewardType, f.reward) << f.id;
    EXPECT_GT(m->RewardQuantity, 0) << f.id;
    EXPECT_FALSE(m->Passive) << f.id;
  }
}

TEST_F(BuiltInTables, ShippedGameStateObeysEveryRule) {
  const auto text = Shipped(GameStateloader::kResourceName);
  if (!text) GTEST_SKIP() << "assets/Files/gameState.txt is not in this tree yet";
  for (const auto& v : CheckGameState(*text)) ADD_FAILURE() << Describe(v);
}

TEST_F(BuiltInTables, ShippedLanguageFileHasTheNotationKeys) {
  const auto text = Shipped("Files/LanguageFile");
  if (!text) GTEST_SKIP() << "assets/Files/LanguageFile.txt is not in this tree yet";
  for (const auto& v : CheckLanguageFile(*text)) ADD_FAILURE() << Describe(v);
}

// Writes text into one cell of a section's first row.
std::function<void(metatest::TableText&)> SetFirstRowCell(std::string section, std::size_t cell, std::string text) {
  // Captures by value, as the returned function is kept in the fault table and runs after this
  // call has ended. at() throws for a cell that is not there, so a wrong index in the table cannot
  // pass unnoticed. Cell 1 set to "NaN" turns "1,20,500" into "1,NaN,500".
  return [=](metatest::TableText& t) {
    std::string& row = t.Section(section).rows.front();
    auto cells = SplitCells(row, ',');
    cells.at(cell) = text;
    row = fmt::format("{}", fmt::join(cells, ","));
  };
}

TEST_F(BuiltInTables, InjectedFaultsAreCaught) {
  struct Fault {
    // Shown in the trace of a failed case. section and rule further down must repeat the texts of
    // the finding exactly, since Has compares them as they are.
    const char* name;
    std::function<void(metatest::TableText&)> inject;
    const char* section;
    const char* rule;
  };
  const Fault faults[] = {
      // Number cells: finite, with the sign their row needs, floats within their limit.
      {"NaN house capacity", SetFirstRowCell("HOUSE UPGRADES", 1, "NaN"), "(load)", "loads through the real loader"},
      {"Infinity house cost", SetFirstRowCell("HOUSE UPGRADES", 2, "Infinity"), "(load)",
       "loads through the real loader"},
      {"house capacity -20", SetFirstRowCell("HOUSE UPGRADES", 1, "-20"), "(load)", "loads through the real loader"},
      {"vehicle capacity 0", SetFirstRowCell("[VEHICLE UPGRADES]", 1, "0"), "(load)", "loads through the real loader"},
      {"negative daily bonus weight", SetFirstRowCell("[DAILY LOGIN BONUS]", 2, "-35"), "(load)",
       "loads through the real loader"},
      {"wool value 1e38 in a single-precision cell", SetFirstRowCell("[WOOL LEVEL UPGRADE]", 1, "1e38"), "(load)",
       "loads through the real loader"},
      {"repeated house level",
       [](auto& t) { t.Section("HOUSE UPGRADES").rows.push_back(t.Section("HOUSE UPGRADES").rows.front()); },
       "HOUSE UPGRADES", "keyed sections repeat no key"},
      {"17-cost vehicle row",
       [](auto& t) {
         std::string& row = t.Section("[VEHICLE UPGRADES]").rows.front();
         // Removing from the last comma on takes off one cell, so a row with 18 costs is left with
         // 17. The row still loads by the layout, which accepts any number of costs.
         row.erase(row.rfind(','));
       },
       "[VEHICLE UPGRADES]", "exactly 18 cost cells per row"},
      {"quote in a mission text",
       [](auto& t) {
         std::string& row = t.Section("[MISSIONS TABLE]").rows.front();
         auto cells = SplitCells(row, ',');
         cells[3] = "\"" + cells[3] + "\"";
         row = fmt::format("{}", fmt::join(cells, ","));
       },
       "[MISSIONS TABLE]", "no double quote or backslash in a cell"},
      {"missing section", [](auto& t) { t.Remove("[SNOW]"); }, "[SNOW]", "every section once, in one run"},
      {"no spin reward 4",
       [](auto& t) {
         for (std::string& row : t.Section("[SPINWHEEL]").rows) {
           auto cells = SplitCells(row, ',');
           // Changes the reward only and leaves the weights alone, so that their sum stays as it
           // was and the rule on rewards is the one that has to notice.
           if (cells.size() > 1 && cells[1] == "4") cells[1] = "5";
           row = fmt::format("{}", fmt::join(cells, ","));
         }
       },
       "[SPINWHEEL]", "rewards 2, 3, 4, 8 by id"},
  };
  const metatest::TableText base = Base();
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A new copy for each fault, so the faults do not add up and each is judged alone.
    metatest::TableText text = base;
    fault.inject(text);
    const auto violations = CheckTables(text.Render());
    // Asks only that the expected finding is among those returned; one fault may rightly raise
    // others, which are listed when the expected one is absent.
    EXPECT_TRUE(Has(violations, fault.section, fault.rule))
        << "expected " << fault.section << ": " << fault.rule << "; found:\n"
        << DescribeAll(violations);
    for (const auto& v : violations) EXPECT_FALSE(v.section.empty()) << Describe(v);
  }
}

TEST_F(BuiltInTables, InjectedGameStateAndLanguageFaultsAreCaught) {
  std::string state = Shipped(GameStateloader::kResourceName).value_or(metatest::ValidGameState());
  // The line break in front ties the search to the start of a row, so a 14 inside a value or a
  // longer id is not taken for it.
  const std::size_t slots = state.find("\n14,");
  ASSERT_NE(slots, std::string::npos);
  // slots is the line break before the row. The inner search finds the comma after the id, the
  // outer one the comma after the name, and the value starts one further: in "14,name,2" it is the
  // "2". The value is the last cell, so the replacement runs up to the line break.
  const std::size_t value = state.find(',', state.find(',', slots + 1) + 1) + 1;
  state.replace(value, state.find('\n', value) - value, "0");
  // This value is expected to get through the loader and be refused by the rule on the loaded
  // state, unlike the ones below, which have to fail in the loader itself.
  EXPECT_TRUE(Has(CheckGameState(state), "[INITIAL GAMESTATE]", "ids 14 and 34 at least 1"));
  // Values the loader refuses: not finite, not above zero where the field needs it, beyond
  // what a single-precision field may hold.
  for (const char* rate : {"-1", "0", "1e38", "NaN"}) {
    // Taken anew for each value, so that the positions are found in an unchanged text and one
    // replacement does not build on another.
    std::string bad = Shipped(GameStateloader::kResourceName).value_or(metatest::ValidGameState());
    const std::size_t row = bad.find("\n11,");
    ASSERT_NE(row, std::string::npos);
    const std::size_t at = bad.find(',', bad.find(',', row + 1) + 1) + 1;
    bad.replace(at, bad.find('\n', at) - at, rate);
    EXPECT_TRUE(Has(CheckGameState(bad), "[INITIAL GAMESTATE]", "loads through the game-state loader")) << rate;
  }

  std::string language = Shipped("Files/LanguageFile").value_or(metatest::ValidLanguageFile());
  const std::size_t line = language.find("\nCurrencyLongNotations7\t");
  ASSERT_NE(line, std::string::npos);
  // Erases from the line break before the row up to the one after it, which stays. The
  // neighbouring lines thus remain separate, and exactly one key is missing.
  language.erase(line, language.find('\n', line + 1) - line);
  EXPECT_TRUE(Has(CheckLanguageFile(language), "LanguageFile", "the 38 notation keys"));
}

}  // namespace
