// Number and text conversions of the run-time the programs were written
// for, on its Real of eleven significant digits: their exact output goes
// into screens, report files and data files.
#pragma once
#include <string>
#include <string_view>

#include "platform/dos/types.h"

// Fixed point with that many decimals (0..11), half away from zero, at
// most 11 significant digits, later positions printed as 0.
std::string RealToStr(Real value, int decimals);
std::string IntToStr(int16 value);
std::string LongToStr(int32 value);
std::string Spaces(int count);

// The reading of texts as numbers shared by the fields and the data files.
// The status is 0 for a number, otherwise the position (from 1) of the
// first character that cannot be read; the value is then 0.
int ParseLong(std::string_view text, int32& value);
int ParseReal(std::string_view text, Real& value);
Real StrToReal(std::string_view text);
int16 StrToInt(std::string_view text);
int32 StrToLong(std::string_view text);
