// What the blocks publish into the project record, each value with the
// block whose publishing stores it: the thirteen values of the section
// summary, and four more that later blocks read. The list stands for all
// of them wherever they are told apart from the inputs: the json, the
// figures a failed run did not calculate, the inputs a check looks at.
#pragma once
#include <span>
#include <string_view>

#include "platform/dos/types.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"

struct PublishedValue {
  BlockId block;
  std::string_view key;  // its name in the record
  // Where a record holds it: exactly one of the two is set.
  const Real* (*real)(const ProjectData&) = nullptr;
  const int32* (*whole)(const ProjectData&) = nullptr;
  bool inSummary = false;
};

// The four outside the summary first, then the summary in the record's order.
std::span<const PublishedValue> PublishedValues();
// Where the record holds the value.
const void* PublishedPlace(const PublishedValue& value, const ProjectData& project);
// Whether a block publishes into this place of the record.
bool IsPublished(const ProjectData& project, const void* place);
