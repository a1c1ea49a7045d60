// Plants for the tests and benchmarks that calculate many: one with every
// table at capacity, and random but plausible ones made from another.
#pragma once
#include <cstdint>

#include "veltarok/data/project.h"

// Every table at capacity, every value defined, the product named.
void FillEveryTable(ProjectData& p);

// The plant with every number the user enters (neither a row count nor
// a switch) scaled by a factor of its own between 0.7 and 1.3, whole
// numbers rounded, each within its field's range; drawn again until the
// blocks calculate it without a message. The same seed gives the same
// plant on any machine. False when no draw of many calculated.
bool RandomPlant(const ProjectData& from, std::uint32_t seed, ProjectData& plant);
