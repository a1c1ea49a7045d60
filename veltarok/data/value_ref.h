// One value of a project record, wherever it is held: a number (of one of
// the three types) or a text, and what every user of such a reference
// needs of a number.
#pragma once
#include <string>

#include "platform/dos/types.h"

// One number of the project record (or of a table row): exactly one of
// the three pointers is set.
struct NumberRef {
  int16* int16Value = nullptr;
  int32* int32Value = nullptr;
  Real* realValue = nullptr;

  constexpr NumberRef() = default;
  constexpr NumberRef(int16* v) : int16Value(v) {}
  constexpr NumberRef(int32* v) : int32Value(v) {}
  constexpr NumberRef(Real* v) : realValue(v) {}
};

bool IsUndefined(const NumberRef& n);
bool IsZero(const NumberRef& n);
Real NumberValue(const NumberRef& n);
// Stores the value in the place's type (a whole number, for an integer
// place, that fits it).
void SetNumber(const NumberRef& n, Real value);
// Where the number is held: the one identity of a value that two screens show.
const void* NumberPlace(const NumberRef& n);
// Plain decimal for an integer, a Real with that many decimals. An
// undefined value gives the text of -1, which the fields show empty.
std::string NumberText(const NumberRef& n, int decimals);

// A text or a number; none at all for a place that does not exist.
struct ValueRef {
  std::string* text = nullptr;
  NumberRef number{};

  constexpr ValueRef() = default;
  constexpr ValueRef(std::string* v) : text(v) {}
  constexpr ValueRef(int16* v) : number(v) {}
  constexpr ValueRef(int32* v) : number(v) {}
  constexpr ValueRef(Real* v) : number(v) {}
};

// Where the value is held; null for none.
const void* ValuePlace(const ValueRef& v);
