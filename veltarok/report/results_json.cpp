#include "veltarok/report/results_json.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/dos/cp866.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/blocks/published_values.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"

namespace {

// Values of the JSON text, each already written out.
using Members = std::vector<std::pair<std::string_view, std::string>>;
using Elements = std::vector<std::string>;

std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

std::string Text(std::string_view cp866) {
  std::string out = "\"";
  for (char c : Cp866ToUtf8(cp866)) {
    auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A computed value: the shortest text that reads back as the same double.
std::string Computed(Real value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "null";
}

// A value of the project record, where -1 is no value.
std::string Number(Real value) { return value == UNDEFINED_REAL ? "null" : Computed(value); }

std::string Whole(int32 value) { return value == UNDEFINED ? "null" : std::to_string(value); }

std::string Boolean(bool value) { return value ? "true" : "false"; }

std::string Object(const Members& members, int depth) {
  if (members.empty()) return "{}";
  std::string out = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += Indent(depth + 1) + "\"" + std::string(members[i].first) + "\": " + members[i].second;
    out += i + 1 < members.size() ? ",\n" : "\n";
  }
  return out + Indent(depth) + "}";
}

std::string Array(const Elements& elements, int depth) {
  if (elements.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    out += Indent(depth + 1) + elements[i];
    out += i + 1 < elements.size() ? ",\n" : "\n";
  }
  return out + Indent(depth) + "]";
}

// A published value as the project holds it.
std::string Value(const ProjectData& project, const PublishedValue& v) {
  const Real n = StoredNumber(*v.value, project);
  return v.value->type == StoredType::RealNumber ? Number(n) : Whole(static_cast<int32>(n));
}

// Each profession's list staff, which block 3.2 stores in its row.
std::string ListStaff(const ProjectData& project) {
  Elements rows;
  for (int i = 1; i <= RowsInUse(project.professionCount, kProfessionCapacity); ++i)
    rows.push_back(Object(
        {{"profession", Text(project.professions[i].name)}, {"listStaff", Number(project.professions[i].listStaff)}},
        5));
  return Array(rows, 4);
}

std::string BlockResults(const ProjectData& project, const CalculationRun& run) {
  Elements blocks;
  for (const BlockEntry& b : ReportBlocks()) {
    Members results;
    // What block 3.2 stores in the rows of its table, before its values.
    if (b.id == BlockId::Block32) results.emplace_back("professions", ListStaff(project));
    for (const PublishedValue& v : PublishedValues())
      if (v.block == b.id) results.emplace_back(FieldName(*v.value), Value(project, v));
    blocks.push_back(Object({{"block", Text(b.number)},
                             {"file", Text(b.fileName)},
                             {"published", Boolean(run.published(b.id))},
                             {"results", Object(results, 3)}},
                            2));
  }
  return Array(blocks, 1);
}

std::string CostStructureJson(const CostStructure& cost) {
  Elements items;
  for (std::size_t i = 0; i < cost.count; ++i) {
    const CostItem& item = cost.items[i];
    items.push_back(Object({{"item", Text(item.name)},
                            {"perYear", Computed(item.perYear)},
                            {"perUnit", Computed(item.perUnit)},
                            {"share", Computed(item.share)}},
                           2));
  }
  return Array(items, 1);
}

// A stored value as the record holds it, of a row for a column.
std::string StoredJson(const StoredValue& value, const ProjectData& project, int row) {
  if (value.type == StoredType::Text) return Text(StoredText(value, project, row));
  const Real n = StoredNumber(value, project, row);
  return value.type == StoredType::RealNumber ? Number(n) : Whole(static_cast<int32>(n));
}

std::string InputsJson(const ProjectData& project) {
  Members inputs;
  for (const StoredValue& value : StoredValues()) {
    if (!IsColumn(value)) {
      inputs.emplace_back(value.name, StoredJson(value, project, 0));
      continue;
    }
    Elements rows;
    for (int row = 1; row <= RowsInUse(value, project); ++row) rows.push_back(StoredJson(value, project, row));
    inputs.emplace_back(value.name, Array(rows, 2));
  }
  return Object(inputs, 1);
}
}  // namespace

std::string ResultsJson(const ProjectData& inputs, const ProjectData& project, const CalculationRun& run,
                        const ErrorLog& log, std::string_view dataFileName) {
  const CostStructure* cost = CalculatedCostStructure(run);
  Members summary;
  for (const PublishedValue& v : PublishedValues())
    if (v.value->record == StoredRecord::Summary) summary.emplace_back(FieldName(*v.value), Value(project, v));
  Elements errors;
  for (int i = 1; i <= ErrorCountRounded(log); ++i) errors.push_back(Text(log.errorMessages[i]));

  Members root = {
      {"program", Text(project.productName + " " + project.productVersion)},
      {"dataFile", Text(dataFileName)},
      {"complete", Boolean(errors.empty())},
      {"summary", Object(summary, 1)},
      {"blocks", BlockResults(project, run)},
      {"costStructure", cost ? CostStructureJson(*cost) : "null"},
      {"costPrice",
       cost ? Object({{"perYear", Computed(cost->totalCost)}, {"perUnit", Computed(cost->unitCost)}}, 1) : "null"},
      {"errors", Array(errors, 1)},
      {"inputs", InputsJson(inputs)},
  };
  return Object(root, 0) + "\n";
}
