#include "platform/dos/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int kSignificantDigits = 11;
constexpr int kMaxDecimals = 11;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Position (from 1) of the first character after the leading blanks.
std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

int Status(std::size_t index) { return static_cast<int>(std::min<std::size_t>(index + 1, 0x7FFFFFFF)); }
}  // namespace

std::string RealToStr(Real value, int decimals) {
  // No report or data file may hold "inf" or "nan": a value that
  // overflowed shows as "-" (and reads back as no number).
  if (!std::isfinite(value)) return "-";
  int k = std::clamp(decimals, 0, kMaxDecimals);
  bool negative = value < 0;

  // The eleven significant digits of the value, rounded half away from
  // zero on its exact decimal expansion (to_chars with a precision gives
  // every digit of a double exactly, as printf does, so no binary
  // rounding creeps in at a .5 boundary).
  std::array<int, kSignificantDigits> digits{};
  int exponent = 0;  // power of ten of digits[0]
  if (value != 0) {
    // Forty digits decide the rounding unless they sit on the halfway
    // point (a 4 then nines, or a 5 then zeros); only then is the full
    // expansion, which is slow to make, needed.
    std::array<char, 800> buf{};
    std::string_view mantissa;  // "d.ddd...", the point at [1]
    for (int precision : {40, 780}) {
      const auto made = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                      std::chars_format::scientific, precision);
      const std::string_view s(buf.data(), static_cast<std::size_t>(made.ptr - buf.data()));
      const std::size_t e = s.find('e');
      mantissa = s.substr(0, e);
      std::from_chars(s.data() + e + 2, s.data() + s.size(), exponent);
      if (s[e + 1] == '-') exponent = -exponent;
      const char next = mantissa[kSignificantDigits + 1];
      const std::string_view tail = mantissa.substr(kSignificantDigits + 2);
      const bool halfway = (next == '4' && tail.find_first_not_of('9') == std::string_view::npos) ||
                           (next == '5' && tail.find_first_not_of('0') == std::string_view::npos);
      if (!halfway) break;
    }
    for (int i = 0; i < kSignificantDigits; ++i)
      digits[static_cast<std::size_t>(i)] = mantissa[static_cast<std::size_t>(i == 0 ? 0 : i + 1)] - '0';
    if (mantissa[kSignificantDigits + 1] >= '5') {
      int i = kSignificantDigits - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == 9) digits[static_cast<std::size_t>(i--)] = 0;
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits[0] = 1;  // 9999... became 10000...: one more integer digit
        ++exponent;
      }
    }
  }

  // The shown positions, from the highest power down to 10^-k; a position
  // past the eleventh significant digit is 0.
  auto digitAt = [&](int power) {
    int index = exponent - power;
    return value != 0 && index >= 0 && index < kSignificantDigits ? digits[static_cast<std::size_t>(index)] : 0;
  };
  int top = std::max(exponent, 0) + 1;  // room for a carry
  std::string shown;                    // powers top .. -k
  for (int power = top; power >= -k; --power) shown += static_cast<char>('0' + digitAt(power));
  if (digitAt(-k - 1) >= 5) {
    std::size_t i = shown.size();
    while (i > 0 && shown[i - 1] == '9') shown[--i] = '0';
    if (i > 0) ++shown[i - 1];
  }

  std::size_t integerLength = shown.size() - static_cast<std::size_t>(k);
  std::size_t first = 0;
  while (first + 1 < integerLength && shown[first] == '0') ++first;
  std::string text = negative ? "-" : "";
  text.append(shown, first, integerLength - first);
  if (k > 0) {
    text += '.';
    text.append(shown, integerLength, std::string::npos);
  }
  return text;
}

std::string IntToStr(int16 value) { return std::to_string(value); }
std::string LongToStr(int32 value) { return std::to_string(value); }
std::string Spaces(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

int ParseLong(std::string_view text, int32& value) {
  value = 0;
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  std::size_t start = i;
  for (; i < text.size(); ++i) {
    int d = hex ? HexDigit(text[i]) : IsDigit(text[i]) ? text[i] - '0' : -1;
    if (d < 0) break;
    magnitude = magnitude * (hex ? 16 : 10) + d;
    if (magnitude > limit) return Status(i);
  }
  if (i == start || i < text.size()) return Status(i);
  value = static_cast<int32>(negative ? -magnitude : magnitude);
  return 0;
}

int ParseReal(std::string_view text, Real& value) {
  value = 0;
  std::size_t i = SkipBlanks(text);
  std::size_t numberStart = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t digitsStart = i;
  int mantissaDigits = 0;
  int integerDigits = 0;  // significant ones, for telling overflow from underflow
  bool leading = true;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++mantissaDigits;
    if (text[i] != '0') leading = false;
    if (!leading) ++integerDigits;
  }
  int fractionZeros = 0;  // zeros after the point before the first significant digit
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      ++mantissaDigits;
      if (leading && text[i] == '0')
        ++fractionZeros;
      else
        leading = false;
    }
  }
  if (mantissaDigits == 0) return Status(i);
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    std::size_t expStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1000000);
    if (i == expStart) return Status(i);
    if (negativeExponent) exponent = -exponent;
  }
  if (i < text.size()) return Status(i);

  // from_chars does not depend on the locale; it takes no "+".
  std::string_view number = text.substr(digitsStart, i - digitsStart);
  double magnitude = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), magnitude, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (leading) {
      magnitude = 0;
    } else {
      // Out of range either way: beyond the largest double is no number,
      // below the smallest is zero.
      std::int64_t decimalExponent = integerDigits > 0 ? integerDigits + exponent : exponent - fractionZeros;
      if (decimalExponent > 0) return Status(numberStart);
      magnitude = 0;
    }
  } else if (ec != std::errc() || end != number.data() + number.size() || std::isinf(magnitude)) {
    return Status(numberStart);
  }
  value = negative ? -magnitude : magnitude;
  value += 0.0;  // no negative zero
  return 0;
}

Real StrToReal(std::string_view text) {
  Real value = 0;
  ParseReal(text, value);
  return value;
}

int16 StrToInt(std::string_view text) {
  int32 value = 0;
  ParseLong(text, value);
  return static_cast<int16>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

int32 StrToLong(std::string_view text) {
  int32 value = 0;
  ParseLong(text, value);
  return value;
}
