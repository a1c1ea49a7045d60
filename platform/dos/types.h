#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The floating-point type of all money, tonnage, rate and percentage values.
using Real = double;
using int16 = std::int16_t;
using int32 = std::int32_t;

// A table numbered from 1 as the forms, reports and files number it,
// indexed by int. Element 0 is there too: unused, or holding what the
// table keeps there (a count, a separator mark).
template <typename Row, int Capacity>
struct RecordTable {
  std::array<Row, Capacity + 1> rows{};
  Row& operator[](int n) { return rows[static_cast<std::size_t>(n)]; }
  const Row& operator[](int n) const { return rows[static_cast<std::size_t>(n)]; }
  // Every element, 0 included.
  auto begin() { return rows.begin(); }
  auto end() { return rows.end(); }
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }
  bool operator==(const RecordTable&) const = default;
  static constexpr int capacity = Capacity;
};
