/*
 * Reads and writes a project number through whichever of its three pointers is set, testing them
 * in the order int16, int32, Real, so callers need not know the stored type. With none set, the
 * tests answer false, the value is 0, the text is empty and the place is null.
 */
#include "veltarok/data/value_ref.h"

#include "platform/dos/convert.h"
#include "veltarok/data/project.h"

bool IsUndefined(const NumberRef& n) {
  if (n.int16Value) return *n.int16Value == UNDEFINED;
  if (n.int32Value) return *n.int32Value == UNDEFINED;
  if (n.realValue) return *n.realValue == UNDEFINED_REAL;
  return false;
}

bool IsZero(const NumberRef& n) {
  if (n.int16Value) return *n.int16Value == 0;
  if (n.int32Value) return *n.int32Value == 0;
  if (n.realValue) return *n.realValue == 0.0;
  return false;
}

Real NumberValue(const NumberRef& n) {
  if (n.int16Value) return *n.int16Value;
  if (n.int32Value) return *n.int32Value;
  if (n.realValue) return *n.realValue;
  return 0;
}

// The cast to an integer type drops the fraction, 2.9 becoming 2, so a caller must round and
// range-check first, as NewNumber does for scaled values.
void SetNumber(const NumberRef& n, Real value) {
  if (n.int16Value) *n.int16Value = static_cast<int16>(value);
  if (n.int32Value) *n.int32Value = static_cast<int32>(value);
  if (n.realValue) *n.realValue = value;
}

const void* NumberPlace(const NumberRef& n) {
  if (n.int16Value) return n.int16Value;
  if (n.int32Value) return n.int32Value;
  return n.realValue;
}

std::string NumberText(const NumberRef& n, int decimals) {
  if (n.int16Value) return IntToStr(*n.int16Value);
  if (n.int32Value) return LongToStr(*n.int32Value);
  if (n.realValue) return RealToStr(*n.realValue, decimals);
  return {};
}

const void* ValuePlace(const ValueRef& v) {
  if (v.text) return v.text;
  return NumberPlace(v.number);
}
