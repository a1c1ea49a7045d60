// Every value a data file stores, by the names scripts use: the list that
// --inputs prints, and a project made from a json inputs object (what the
// report's json holds under "inputs").
#pragma once
#include <string>
#include <vector>

#include "veltarok/data/project.h"
#include "veltarok/report/json_reader.h"

// One line (ended by LF) per entry of the table of stored values, a
// column once for all its rows: its name, "entered" or "published",
// "integer", "real" or "text", the field's range ("0..365"; of a text its
// length, "<=21"), and its screen's label (CP866), a column's after the
// label of its table's rows.
std::string InputsListing();

// Fills a reset project (every value undefined, as after /R) from an
// inputs object, or from the "inputs" of a whole report json: each value
// by its name, checked as --set checks it; a column as the array of its
// rows in use, as many as the object's row count gives; null for an
// undefined number. Every value that cannot be stored is named (CP866),
// in the order of the table; none when all were stored.
std::vector<std::string> ImportInputs(const JsonValue& json, ProjectData& project);
