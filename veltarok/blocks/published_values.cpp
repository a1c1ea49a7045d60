/*
 * Joins the stored values with the report blocks by block number on the first call and returns
 * that same list ever after.
 */
#include "veltarok/blocks/published_values.h"

#include <vector>

std::span<const PublishedValue> PublishedValues() {
  static const std::vector<PublishedValue> values = [] {
    std::vector<PublishedValue> list;
    for (const StoredValue& value : StoredValues())
      for (const BlockEntry& block : ReportBlocks())
        if (IsPublished(value) && value.publishedBy == block.number) list.push_back({block.id, &value});
    return list;
  }();
  return values;
}
