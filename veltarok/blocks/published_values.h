// What the blocks publish into the project record, each value with the
// block whose publishing stores it: the thirteen values of the section
// summary, and four more that later blocks read. The list stands for all
// of them wherever they are told apart from the inputs: the json, the
// figures a failed run did not calculate, the inputs a check looks at.
#pragma once
#include <span>
#include <string_view>

#include "veltarok/blocks/block_list.h"
#include "platform/dos/types.h"

struct PublishedValue {
  BlockId block;
  std::string_view key;  // its name in the record
  Real* real = nullptr;  // exactly one of the two is set
  int32* whole = nullptr;
  bool inSummary = false;
};

// The four outside the summary first, then the summary in the record's order.
std::span<const PublishedValue> PublishedValues();
// Whether a block publishes into this place.
bool IsPublished(const void* value);
