// What the blocks publish into the project record, each value with the
// block whose publishing stores it: the values that the table of stored
// values has a block for, in its order. The list stands for all of them
// wherever they are told apart from the inputs: the json, the figures a
// failed run did not calculate.
#pragma once
#include <span>

#include "veltarok/blocks/block_list.h"
#include "veltarok/data/stored_values.h"

struct PublishedValue {
  BlockId block;
  const StoredValue* value;  // the section summary's or one that a later block reads
};

std::span<const PublishedValue> PublishedValues();
