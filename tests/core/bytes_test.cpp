#include "core/bytes.h"

#include <gtest/gtest.h>

namespace pnx {
namespace {

// Each field as the stored files hold it: lowest byte first, floats in their
// IEEE bit patterns.
TEST(Bytes, FieldsReadAndWriteTheirLittleEndianBytes) {
  const Bytes i16{0xFE, 0xFF};
  const Bytes u32{0x78, 0x56, 0x34, 0x12};
  const Bytes f32{0x00, 0x00, 0xC0, 0xBF};
  const Bytes f64{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40};

  EXPECT_EQ(getI16(i16.data()), -2);
  EXPECT_EQ(getU32(u32.data()), 0x12345678u);
  EXPECT_EQ(getF32(f32.data()), -1.5f);
  EXPECT_EQ(getF64(f64.data()), 12.5);

  Bytes out(8, 0xAA);
  putI16(out.data(), -2);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), i16);
  putU32(out.data(), 0x12345678u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), u32);
  putF32(out.data(), -1.5f);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), f32);
  EXPECT_EQ(out[4], 0xAA) << "a 4-byte field writes 4 bytes only";
  putF64(out.data(), 12.5);
  EXPECT_EQ(out, f64);
}

}  // namespace
}  // namespace pnx
