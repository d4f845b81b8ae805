// Fixed-size tables indexed over the ranges the program's data use
// (1-based rows, year 0 columns and so on). Bounds are checked in debug
// builds; release builds trust the callers, as the ranges are fixed.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace pnx {

template <typename T, int Lo, int Hi>
class Table1 {
 public:
  static constexpr int lo = Lo, hi = Hi;
  T& operator()(int i) { return cells_[index(i)]; }
  const T& operator()(int i) const { return cells_[index(i)]; }
  void fill(const T& v) { cells_.fill(v); }
  bool operator==(const Table1&) const = default;

 private:
  static std::size_t index(int i) {
    assert(i >= Lo && i <= Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, Hi - Lo + 1> cells_{};
};

// A named place in a two-level table: an input item by page and item.
struct PageItem {
  int page, item;
};

template <typename T, int RowLo, int RowHi, int ColLo, int ColHi>
class Table2 {
 public:
  static constexpr int rowLo = RowLo, rowHi = RowHi, colLo = ColLo, colHi = ColHi;
  T& operator()(int r, int c) { return cells_[index(r, c)]; }
  const T& operator()(int r, int c) const { return cells_[index(r, c)]; }
  T& operator()(PageItem at) { return cells_[index(at.page, at.item)]; }
  const T& operator()(PageItem at) const { return cells_[index(at.page, at.item)]; }
  void fill(const T& v) { cells_.fill(v); }
  bool operator==(const Table2&) const = default;

 private:
  static std::size_t index(int r, int c) {
    assert(r >= RowLo && r <= RowHi && c >= ColLo && c <= ColHi);
    return static_cast<std::size_t>(r - RowLo) * (ColHi - ColLo + 1) + (c - ColLo);
  }
  std::array<T, (RowHi - RowLo + 1) * (ColHi - ColLo + 1)> cells_{};
};

}  // namespace pnx
