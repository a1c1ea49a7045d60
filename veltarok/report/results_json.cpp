/*
 * Turns a finished run into one JSON text by nesting strings that are already rendered: each
 * helper returns a complete array or object, and its caller places it as a member one level up.
 * The numbers given to JsonObject and JsonArray are nesting depths, so a helper's depth has to
 * agree with where its caller puts the result. Two copies of the record are read: the one the run
 * started from supplies the inputs, the one after the run the summary and the blocks.
 */
#include "veltarok/report/results_json.h"

#include "platform/dos/cp866.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/blocks/published_values.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/report/json_text.h"

namespace {

// A value of the project record, where -1 is no value.
std::string Number(Real value) { return value == UNDEFINED_REAL ? "null" : JsonNumber(value); }

// Whole fields have a marker of their own for no value, UNDEFINED, so they can't go through
// Number.
std::string Whole(int32 value) { return value == UNDEFINED ? "null" : std::to_string(value); }

// A published value as the project holds it.
std::string Value(const ProjectData& project, const PublishedValue& v) {
  // StoredNumber hands back a Real for whole fields too; the cast to int32 lets Whole test for
  // UNDEFINED and print no decimal part.
  const Real n = StoredNumber(*v.value, project);
  return v.value->type == StoredType::RealNumber ? Number(n) : Whole(static_cast<int32>(n));
}

// Each profession's list staff, which block 3.2 stores in its row.
std::string ListStaff(const ProjectData& project) {
  JsonElements rows;
  for (int i = 1; i <= RowsInUse(project.professionCount, kProfessionCapacity); ++i)
    rows.push_back(JsonObject({{"profession", JsonText(project.professions[i].name)},
                               {"listStaff", Number(project.professions[i].listStaff)}},
                              5));
  return JsonArray(rows, 4);
}

std::string BlockResults(const ProjectData& project, const CalculationRun& run) {
  JsonElements blocks;
  for (const BlockEntry& b : ReportBlocks()) {
    // A block that published nothing is still listed, with "published" false and the values the
    // record holds.
    JsonMembers results;
    // What block 3.2 stores in the rows of its table, before its values.
    if (b.id == BlockId::Block32) results.emplace_back("professions", ListStaff(project));
    // The whole list is scanned again for each block, so the results keep the order of
    // PublishedValues.
    for (const PublishedValue& v : PublishedValues())
      if (v.block == b.id) results.emplace_back(FieldName(*v.value), Value(project, v));
    blocks.push_back(JsonObject({{"block", JsonText(b.number)},
                                 {"file", JsonText(b.fileName)},
                                 {"published", JsonBoolean(run.published(b.id))},
                                 {"results", JsonObject(results, 3)}},
                                2));
  }
  return JsonArray(blocks, 1);
}

// A stored value as the record holds it, of a row for a column.
std::string StoredJson(const StoredValue& value, const ProjectData& project, int row) {
  // Text has to be taken first, since what follows reads the value as a number.
  if (value.type == StoredType::Text) return JsonText(StoredText(value, project, row));
  const Real n = StoredNumber(value, project, row);
  return value.type == StoredType::RealNumber ? Number(n) : Whole(static_cast<int32>(n));
}

std::string InputsJson(const ProjectData& project) {
  JsonMembers inputs;
  for (const StoredValue& value : StoredValues()) {
    // A value of its own is read with row 0; a column's rows count from 1, and one with no rows in
    // use gives an empty array.
    if (!IsColumn(value)) {
      inputs.emplace_back(value.name, StoredJson(value, project, 0));
      continue;
    }
    JsonElements rows;
    for (int row = 1; row <= RowsInUse(value, project); ++row) rows.push_back(StoredJson(value, project, row));
    inputs.emplace_back(value.name, JsonArray(rows, 2));
  }
  return JsonObject(inputs, 1);
}
}  // namespace

std::string CostStructureJson(const CostStructure& cost, int depth) {
  JsonElements items;
  for (std::size_t i = 0; i < cost.count; ++i) {
    const CostItem& item = cost.items[i];
    // These figures bypass Number, so the record's -1 for no value is not turned into null here.
    items.push_back(JsonObject({{"item", JsonText(item.name)},
                                {"perYear", JsonNumber(item.perYear)},
                                {"perUnit", JsonNumber(item.perUnit)},
                                {"share", JsonNumber(item.share)}},
                               depth + 1));
  }
  return JsonArray(items, depth);
}

std::string CostPriceJson(const CostStructure& cost, int depth) {
  return JsonObject({{"perYear", JsonNumber(cost.totalCost)}, {"perUnit", JsonNumber(cost.unitCost)}}, depth);
}

std::string ResultsJson(const ProjectData& inputs, const ProjectData& project, const CalculationRun& run,
                        const ErrorLog& log, std::string_view dataFileName) {
  // Null when the run has no cost structure; both cost members below are then written as null, so
  // the keys stay present.
  const CostStructure* cost = CalculatedCostStructure(run);
  JsonMembers summary;
  for (const PublishedValue& v : PublishedValues())
    if (v.value->record == StoredRecord::Summary) summary.emplace_back(FieldName(*v.value), Value(project, v));
  JsonElements errors;
  // Messages are stored from index 1. The list must be filled before root is built, because
  // "complete" is derived from its being empty.
  for (int i = 1; i <= ErrorCountRounded(log); ++i) errors.push_back(JsonText(log.errorMessages[i]));

  JsonMembers root = {
      {"program", JsonText(project.productName + " " + project.productVersion)},
      {"dataFile", JsonText(dataFileName)},
      {"complete", JsonBoolean(errors.empty())},
      {"summary", JsonObject(summary, 1)},
      {"blocks", BlockResults(project, run)},
      {"costStructure", cost ? CostStructureJson(*cost, 1) : "null"},
      {"costPrice", cost ? CostPriceJson(*cost, 1) : "null"},
      {"errors", JsonArray(errors, 1)},
      {"inputs", InputsJson(inputs)},
  };
  return JsonObject(root, 0) + "\n";
}
