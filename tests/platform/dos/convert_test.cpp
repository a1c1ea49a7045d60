/*
 * Checks the conversions between numbers and text, mostly through tables of input and expected
 * result. Formatting is also compared with RoundedByHand, a slow second version of the rounding
 * rule, over thousands of generated values. The parsers return a status, 0 for success or the
 * position of the offending character counted from 1, and set the value to zero on failure, while
 * the StrTo functions give just the value.
 */
#include "platform/dos/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
// One call of RealToStr and the exact text it must give.
struct RealCase {
  Real value;
  int decimals;
  const char* text;
};

// Rounding twice is what makes these results differ from printf's. 1.005 is stored slightly low,
// but eleven digits make it 1.0050000000, and two decimals then give 1.01. 0.4999999999 has only
// ten digits and stays below the half, so it shows 0. The sign follows the value, not the digits
// shown: -0.001 gives "-0.00", while -0.0 gives "0.00".
TEST(RealToStr, RoundsToElevenDigitsThenToTheDecimals) {
  const RealCase cases[] = {
      {1234.5, 2, "1234.50"},
      {-0.125, 2, "-0.13"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0, 3, "0.000"},
      {0, 0, "0"},
      {123456789012.0, 2, "123456789010.00"},
      {0.123456, 5, "0.12346"},
      {12345.678, 5, "12345.67800"},
      {-1, 5, "-1.00000"},
      {-1, 2, "-1.00"},
      {0.285, 2, "0.29"},  // stored just below .285
      {1.005, 2, "1.01"},  // stored just below 1.005
      {0.045, 2, "0.05"},
      {0.5, 0, "1"},
      {0.4999999999, 0, "0"},
      {0.499999999999, 0, "1"},  // the 11-digit rounding makes it .5
      {9.995, 2, "10.00"},
      {99999999999.5, 0, "100000000000"},
      {999.9999999999, 2, "1000.00"},
      {1e15, 1, "1000000000000000.0"},
      {1234567.891234, 11, "1234567.89120000000"},
      {0.5, 20, "0.50000000000"},  // more than 11 decimals count as 11
      {7.25, -3, "7"},
      {1e-20, 2, "0.00"},
      {0.001, 2, "0.00"},
      {-0.001, 2, "-0.00"},  // a negative value keeps its sign
      {-0.0, 2, "0.00"},
      {100, 2, "100.00"},
      {0.06, 1, "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToStr(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

TEST(RealToStr, ExtremeValuesPrintWithoutTrouble) {
  std::string big = RealToStr(std::numeric_limits<Real>::max(), 2);
  EXPECT_EQ(big.substr(0, 11), "17976931349");
  // The largest Real has 309 digits before the point: eleven significant ones, the last rounded up
  // from 8 to 9, then 298 zeros. Point and decimals add three.
  EXPECT_EQ(big.size(), 309u + 3u);
  EXPECT_EQ(big.substr(11, 298), std::string(298, '0'));
  EXPECT_EQ(RealToStr(std::numeric_limits<Real>::denorm_min(), 5), "0.00000");
  // Infinities and NaN have no digits to show, so all three become a lone dash.
  EXPECT_EQ(RealToStr(std::numeric_limits<Real>::infinity(), 2), "-");
  EXPECT_EQ(RealToStr(-std::numeric_limits<Real>::infinity(), 2), "-");
  EXPECT_EQ(RealToStr(std::nan(""), 2), "-");
}

// The rule by its slowest sure way: every digit of the value as printf
// gives them, rounded by hand to eleven significant digits, then to the
// decimals, each half away from zero.
std::string RoundedByHand(Real value, int decimals) {
  std::vector<char> buf(1200);
  // One digit, the point, a thousand digits and the exponent fit in the 1200 bytes. The sign is
  // left off here and put back at the end.
  std::snprintf(buf.data(), buf.size(), "%.1000e", std::fabs(value));
  const std::string s(buf.data());
  std::string digits = s.substr(0, 1) + s.substr(2, s.find('e') - 2);  // exact: a double has fewer
  int exponent = std::atoi(s.c_str() + s.find('e') + 1);
  // As a number with the point after position `point` of `digits`.
  const bool up = value != 0 && digits[11] >= '5';
  // The twelfth digit has to be looked at before this cut, since it decides the rounding.
  digits.resize(11);
  if (up) {
    int i = 10;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    // Every digit was a nine: 99999999999.5 turns into eleven zeros, so a 1 goes in front, the
    // last zero is dropped and the exponent grows from 10 to 11, giving 100000000000.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  if (value == 0) digits.assign(11, '0');
  // Plenty of zeros on both sides, then the point's place.
  std::string number = std::string(400, '0') + digits + std::string(400, '0');
  // Index of the first digit after the point. For 0.06 the exponent is -2, so it is 399 and the 6
  // sits at 400; one decimal keeps index 399, the 6 rounds it up, and the text is 0.1.
  std::size_t point = 400 + static_cast<std::size_t>(exponent + 1);
  const std::size_t k = static_cast<std::size_t>(std::clamp(decimals, 0, 11));
  std::string shown = number.substr(0, point + k);
  if (number[point + k] >= '5') {
    // The carry can't run off the front, because the padding zeros stop it.
    std::size_t i = shown.size();
    while (shown[i - 1] == '9') shown[--i] = '0';
    ++shown[i - 1];
  }
  // Drops the padding but keeps one digit before the point, so a fraction starts with "0.".
  std::size_t first = shown.find_first_not_of('0');
  first = first == std::string::npos || first >= point ? point - 1 : first;
  std::string text = (value < 0 ? "-" : "") + shown.substr(first, point - first);
  if (k > 0) text += "." + shown.substr(point, k);
  return text;
}

// Random doubles of every size, decimal fractions as typed, and values
// that sit exactly on a halfway point: the text is the rule's to the
// last digit.
TEST(RealToStr, EveryValueAsTheRuleRoundsIt) {
  // A fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 rng(11);
  std::vector<Real> values = {0.5, 2.5, 1234567890.5, 0.125, 1e-5, 5e-6, 4.5e-6, 99999999999.5, 0.0049999999999};
  for (int i = 0; i < 5000; ++i) {
    Real bits;
    const std::uint64_t raw = rng();
    std::memcpy(&bits, &raw, sizeof bits);
    // Random bits reach every exponent, and also NaN and infinity; those and the extreme sizes are
    // left out.
    if (std::isfinite(bits) && std::fabs(bits) < 1e40 && std::fabs(bits) > 1e-40) values.push_back(bits);
    values.push_back(static_cast<Real>(static_cast<long long>(rng() % 100000000000LL)) / 1000.0);
    // A whole number divided by a power of two is stored exactly, so its halves are true halves.
    values.push_back(std::ldexp(static_cast<Real>(rng() % (1LL << 40)), -static_cast<int>(rng() % 40)));
    values.push_back(static_cast<Real>(rng() % 200000) + 0.5);
  }
  for (Real v : values)
    for (int decimals : {0, 1, 2, 5, 11}) {
      const Real signed_ = rng() % 2 ? -v : v;
      ASSERT_EQ(RealToStr(signed_, decimals), RoundedByHand(signed_, decimals)) << signed_ << " / " << decimals;
    }
}

TEST(IntegerText, PlainDecimalWithSign) {
  EXPECT_EQ(IntToStr(-32768), "-32768");
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(LongToStr(2000000000), "2000000000");
  // Written as a subtraction because 2147483648 doesn't fit an int before the minus is applied.
  EXPECT_EQ(LongToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-4), "");
  EXPECT_EQ(Spaces(17), std::string(17, ' '));
}

struct LongCase {
  const char* text;
  int status;
  int32 value;
};

// Text that ends too early is reported one past its end: "" gives 1, "-" gives 2. Overflow is
// reported at the digit that no longer fits: 2147483648 fails at its tenth, and so does a row of
// twenty nines. Leading zeros don't count towards it, and hex doesn't wrap into negatives.
TEST(ParseLong, StatusIsThePositionOfTheFirstBadCharacter) {
  const LongCase cases[] = {
      {"42", 0, 42},
      {" 42", 0, 42},
      {"   -17", 0, -17},
      {"+8", 0, 8},
      {"42 ", 3, 0},
      {"", 1, 0},
      {"   ", 4, 0},
      {"-", 2, 0},
      {"4x2", 2, 0},
      {"3a", 2, 0},
      {"$FF", 0, 255},
      {"$ff", 0, 255},
      {"-$10", 0, -16},
      {"$", 2, 0},
      {"$FG", 3, 0},
      {"2147483647", 0, 2147483647},
      {"-2147483648", 0, -2147483647 - 1},
      {"2147483648", 10, 0},
      {"-2147483649", 11, 0},
      {"99999999999999999999", 10, 0},
      {"$7FFFFFFF", 0, 2147483647},
      {"$80000000", 9, 0},
      {"0000000000000000000012", 0, 12},
      {"1.5", 2, 0},
      {"1e3", 2, 0},
  };
  for (const auto& c : cases) {
    // A value no case expects, so a parser that left it untouched on failure would be noticed.
    int32 value = -99;
    EXPECT_EQ(ParseLong(c.text, value), c.status) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// Whole multiples of 65536 fall away: 70000 - 65536 = 4464, and -65535 + 65536 = 1. The text must
// fit a long first; 3000000000 doesn't, so it gives 0 and not its low bits.
TEST(StrToInt, KeepsTheLowSixteenBitsOfTheLongValue) {
  EXPECT_EQ(StrToInt(" 42"), 42);
  EXPECT_EQ(StrToInt("42 "), 0);
  EXPECT_EQ(StrToInt(""), 0);
  EXPECT_EQ(StrToInt("70000"), 4464);
  EXPECT_EQ(StrToInt("32768"), -32768);
  EXPECT_EQ(StrToInt("-65535"), 1);
  EXPECT_EQ(StrToInt("3000000000"), 0);  // not a long, so not a number
  EXPECT_EQ(StrToLong("$FF"), 255);
  EXPECT_EQ(StrToLong("2147483648"), 0);
}

struct RealParseCase {
  const char* text;
  int status;
  Real value;
};

// A number too large is refused at the place where it starts, after the blanks: 1 for "1e400", 2
// for " -1e309". One too small is accepted as zero.
TEST(ParseReal, ReadsSignFractionAndExponent) {
  const RealParseCase cases[] = {
      {"1.5E2", 0, 150},
      {"1.5e-1", 0, 0.15},
      {"  -2.25", 0, -2.25},
      {"+3", 0, 3},
      {".5", 0, 0.5},
      {"7.", 0, 7},
      {"1e+3", 0, 1000},
      {"0.285", 0, 0.285},
      {"1,5", 2, 0},
      {"1.5 ", 4, 0},
      {"", 1, 0},
      {".", 2, 0},
      {"-", 2, 0},
      {"1e", 3, 0},
      {"1e+", 4, 0},
      {"e5", 1, 0},
      {"1.2.3", 4, 0},
      {"$10", 1, 0},
      {"1e400", 1, 0},  // beyond the range of Real: no number
      {" -1e309", 2, 0},
      {"1e-400", 0, 0},  // below the smallest value: zero
      {"-0", 0, 0},
      {"123456789012345678901234567890", 0, 123456789012345678901234567890.0},
  };
  for (const auto& c : cases) {
    Real value = -99;
    EXPECT_EQ(ParseReal(c.text, value), c.status) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // Zero must come back without a sign, even from "-0"; the comparison above can't tell, as -0.0
    // equals 0.0.
    EXPECT_FALSE(std::signbit(value) && value == 0) << '"' << c.text << '"';
  }
  EXPECT_EQ(StrToReal("1.5E2"), 150);
  EXPECT_EQ(StrToReal("1,5"), 0);
}

TEST(Conversions, NumbersSurviveTheRoundTripThroughText) {
  for (Real v : {0.01, 1234.56, -98765.4321, 1e10, 3.14159265359}) {
    Real back = 0;
    ASSERT_EQ(ParseReal(RealToStr(v, 5), back), 0) << v;
    // Five decimals lose up to half of 1e-5, and large values lose digits past the eleventh, so
    // the tolerance grows with the value.
    EXPECT_NEAR(back, v, 1e-5 * std::max(1.0, std::fabs(v))) << v;
  }
}
}  // namespace
