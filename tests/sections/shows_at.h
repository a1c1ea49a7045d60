// Screen assertions of the section tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/keyscript.h"

// Whether the screen shows the (UTF-8) text from that place on.
inline testing::AssertionResult ShowsAt(int column, int row, std::string_view expected) {
  int cells = 0;
  for (unsigned char c : expected) cells += (c & 0xC0) != 0x80;
  std::string shown = TextAt(column, row, cells);
  if (shown == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << column << "," << row << ") shows \"" << shown << "\", not \"" << expected
                                     << "\"";
}
