// Little-endian field access for the program's fixed-layout binary records.
// Records are always decoded and encoded field by field at their offsets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pnx {

using Bytes = std::vector<uint8_t>;

// An unsigned number of sizeof(U) bytes, lowest byte first.
template <typename U>
U getLittleEndian(const uint8_t* p) {
  U u = 0;
  for (std::size_t i = sizeof(U); i-- > 0;) u = static_cast<U>((u << 8) | p[i]);
  return u;
}
template <typename U>
void putLittleEndian(uint8_t* p, U u) {
  for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

inline int16_t getI16(const uint8_t* p) { return static_cast<int16_t>(getLittleEndian<uint16_t>(p)); }
inline void putI16(uint8_t* p, int16_t v) { putLittleEndian(p, static_cast<uint16_t>(v)); }
inline uint32_t getU32(const uint8_t* p) { return getLittleEndian<uint32_t>(p); }
inline void putU32(uint8_t* p, uint32_t u) { putLittleEndian(p, u); }
inline float getF32(const uint8_t* p) { return std::bit_cast<float>(getLittleEndian<uint32_t>(p)); }
inline void putF32(uint8_t* p, float f) { putLittleEndian(p, std::bit_cast<uint32_t>(f)); }
inline double getF64(const uint8_t* p) { return std::bit_cast<double>(getLittleEndian<uint64_t>(p)); }
inline void putF64(uint8_t* p, double d) { putLittleEndian(p, std::bit_cast<uint64_t>(d)); }

// A fixed-length text field, kept exactly (blank padding included).
inline std::string getText(const uint8_t* p, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(p), n);
}
// Writes text into a fixed-length field, padded with blanks or cut.
inline void putText(uint8_t* p, std::size_t n, std::string_view text) {
  for (std::size_t i = 0; i < n; ++i) p[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

}  // namespace pnx
