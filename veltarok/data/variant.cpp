/*
 * Changes values of a project by name from settings of the form NAME=TEXT. ParseVariantSetting
 * splits the argument; ApplyVariantSetting looks the name up, checks the new value against the
 * limits of its screen field and writes it into the project. Refusals travel back as CP866
 * messages, an empty string meaning success. An unknown name is answered with the names nearest to
 * it by edit distance.
 */
#include "veltarok/data/variant.h"

#include <algorithm>
#include <cmath>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {
std::string Quoted(std::string_view utf8) { return "'" + Utf8ToCp866(utf8) + "'"; }

std::string RangeText(const StoredValue& value) {
  return std::string(" (допустимо от "_cp) + std::to_string(value.field.min) + std::string(" до "_cp) +
         std::to_string(value.field.max) + ")";
}

// Whether its screen's field would take the number, as the field decides.
bool FieldTakes(const StoredValue& value, Real number) {
  return std::isfinite(number) && number >= value.field.min && number <= value.field.max;
}

// The new number of one place, or the refusal.
std::string NewNumber(const VariantSetting& s, const StoredValue& value, const NumberRef& place, Real& number) {
  const bool whole = value.type != StoredType::RealNumber;
  const std::string text = Utf8ToCp866(s.text);
  if (s.change == VariantChange::Set) {
    if (whole) {
      int32 n = 0;
      if (ParseLong(text, n) != 0) return std::string("не целое число: "_cp) + Quoted(s.text);
      number = n;
    } else if (ParseReal(text, number) != 0) {
      return std::string("не число: "_cp) + Quoted(s.text);
    }
  } else {
    Real factor = 0;
    if (ParseReal(text, factor) != 0 || !std::isfinite(factor)) return std::string("не число: "_cp) + Quoted(s.text);
    // The undefined marker is itself a number, so multiplying it would give an ordinary-looking
    // value; this test has to come before the multiplication.
    if (IsUndefined(place)) return std::string("значение не определено, его нельзя умножить"_cp);
    number = NumberValue(place) * factor;
    // Rounding comes before the range check, halves going away from zero: 5 scaled by 0.5 is 2.5
    // and becomes 3. It is the rounded number that must lie within the field's range.
    if (whole && std::isfinite(number)) number = std::round(number);
  }
  if (!FieldTakes(value, number))
    return std::string("значение "_cp) + RealToStr(number, whole ? 0 : 5) + RangeText(value);
  return {};
}

// Edit distance of two names, for the names a typo comes nearest.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough. Before pass i, row[j] is the cost of turning the
  // first i - 1 letters of a into the first j of b; diagonal keeps the old entry at j - 1, which
  // the pass has already overwritten.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      const bool same = Cp866SameLetter(a[i - 1], b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}
}  // namespace

bool ParseVariantSetting(VariantChange change, std::string_view argument, VariantSetting& setting) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  // Only the first = splits, so a=b=c gives the name a and the text b=c; an empty text is accepted
  // here.
  setting = {change, std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
  return true;
}

std::vector<std::string> NearestStoredNames(std::string_view name) {
  // A row's name is near its column's: "equipment.3.prise" near "equipment.price".
  std::string column(name);
  // Cuts out the row number with its leading dot: in equipment.3.prise the dots are at 9 and 11,
  // so two characters go and equipment.prise remains, one letter from equipment.price.
  if (std::size_t first = column.find('.'), second = column.find('.', first + 1);
      first != std::string::npos && second != std::string::npos)
    column.erase(first, second - first);
  std::vector<std::pair<std::size_t, std::string_view>> near;
  for (const StoredValue& value : StoredValues()) {
    const std::size_t d = std::min(Distance(name, value.name), Distance(column, value.name));
    // Longer names tolerate more typos: equipment.price has 15 characters and allows 5 edits,
    // while short names still allow 2.
    if (d <= std::max<std::size_t>(2, value.name.size() / 3)) near.emplace_back(d, value.name);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < near.size() && i < 3; ++i) names.emplace_back(near[i].second);
  return names;
}

std::string NoSuchStoredValue(std::string_view name) {
  std::string message = std::string("нет значения с именем "_cp) + Quoted(name);
  const std::vector<std::string> near = NearestStoredNames(name);
  for (std::size_t i = 0; i < near.size(); ++i) message += (i == 0 ? std::string("; может быть, "_cp) : ", ") + near[i];
  return message;
}

std::string ApplyVariantSetting(const VariantSetting& s, ProjectData& project) {
  const std::string named = Quoted(s.name) + ": ";
  int row = 0;
  const StoredValue* value = FindStoredValue(s.name, row);
  if (!value) return NoSuchStoredValue(s.name);
  if (row > RowsInUse(*value, project))
    return named + std::string("строки "_cp) + std::to_string(row) + std::string(" нет: в таблице строк "_cp) +
           std::to_string(RowsInUse(*value, project));
  if (value->type == StoredType::Text) {
    std::string text;
    if (s.change == VariantChange::Scale) return named + std::string("текст нельзя умножить"_cp);
    if (!SpellInCp866(s.text, text)) return named + std::string("знаки, которых нет в CP866: "_cp) + Quoted(s.text);
    // No field takes them, and a line end would break the data file's lines.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      return named + std::string("управляющие знаки в тексте"_cp);
    // After the conversion one byte is one character, so size() can be compared with the field
    // width directly.
    if (static_cast<int>(text.size()) > value->field.width)
      return named + std::string("длиннее "_cp) + std::to_string(value->field.width) + std::string(" знаков"_cp);
    // A column named without a row covers rows 1 to the last in use, and none when the table is
    // empty; otherwise first equals last and the loop runs once.
    const int first = IsColumn(*value) && row == 0 ? 1 : row,
              last = IsColumn(*value) && row == 0 ? RowsInUse(*value, project) : row;
    for (int r = first; r <= last; ++r) *value->at(project, r).text = text;
    return {};
  }
  // A column without a row: every row in use, each checked before any is changed.
  std::vector<std::pair<NumberRef, Real>> changes;
  // Only collects the place and its new number; the writing waits until every row has passed. If
  // the third row is refused, the first two keep their old values.
  const auto add = [&](int r) -> std::string {
    const NumberRef place = value->at(project, r).number;
    Real number = 0;
    std::string refused = NewNumber(s, *value, place, number);
    if (!refused.empty())
      return named + (r > 0 && row == 0 ? std::string("строка "_cp) + std::to_string(r) + ": " : "") + refused;
    changes.emplace_back(place, number);
    return {};
  };
  if (IsColumn(*value) && row == 0) {
    for (int r = 1; r <= RowsInUse(*value, project); ++r)
      if (std::string refused = add(r); !refused.empty()) return refused;
  } else if (std::string refused = add(row); !refused.empty()) {
    return refused;
  }
  for (const auto& [place, number] : changes) SetNumber(place, number);
  return {};
}

// Later settings see the results of earlier ones: setting 10 and then scaling by 1.5 gives 15, the
// reverse order gives 10. A refusal stops the run, but the settings before it stay applied.
std::string ApplyVariantSettings(std::span<const VariantSetting> settings, ProjectData& project) {
  for (const VariantSetting& s : settings)
    if (std::string refused = ApplyVariantSetting(s, project); !refused.empty()) return refused;
  return {};
}
