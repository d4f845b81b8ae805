// Compares the integer seven-digit conversion of the number pictures with
// the library's decimal conversion for every finite positive float (zero
// included), on up to 8 threads, and prints how many differ. Exits 1 when any does.
//   seven_digits_check [threads]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/pictures.h"

namespace {

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 31;
constexpr std::uint32_t kFirstNonFinite = 0x7f80'0000u;
constexpr std::uint64_t kShown = 10;

std::mutex shownLock;
std::uint64_t shown = 0;


void Show(std::uint32_t bits, const pnx::detail::SevenDigits& fast,
          const pnx::detail::SevenDigits& text) {
  const std::lock_guard<std::mutex> hold(shownLock);
  if (shown++ >= kShown) return;
  std::printf("%08x (%a): %.7s e%d, not %.7s e%d\n", bits, static_cast<double>(std::bit_cast<float>(bits)),
              fast.digit.data(), fast.exponent, text.digit.data(), text.exponent);
}

// Finite patterns in [begin, end) whose digits differ.
std::uint64_t Differences(std::uint64_t begin, std::uint64_t end) {
  std::uint64_t count = 0;
  for (std::uint64_t b = begin; b < end; ++b) {
    const auto bits = static_cast<std::uint32_t>(b);
    if (bits >= kFirstNonFinite) break;
    const float v = std::bit_cast<float>(bits);
    const pnx::detail::SevenDigits fast = pnx::detail::SevenDigitsOf(v);
    const pnx::detail::SevenDigits text = pnx::detail::SevenDigitsByText(v);
    if (fast != text) {
      ++count;
      Show(bits, fast, text);
    }
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned most = 8;
  unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  threads = std::clamp(threads, 1u, most);
  const auto start = std::chrono::steady_clock::now();
  // Small slices handed out in turn keep the threads evenly loaded.
  constexpr std::uint64_t kSlice = std::uint64_t{1} << 20;
  std::atomic<std::uint64_t> next{0}, differing{0}, checked{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (std::uint64_t at; (at = next.fetch_add(kSlice)) < kPatterns;) {
        const std::uint64_t end = std::min(at + kSlice, std::uint64_t{kFirstNonFinite});
        if (at >= end) continue;
        differing += Differences(at, end);
        checked += end - at;
      }
    });
  for (std::thread& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu finite floats checked on %u threads in %.1f s: %llu differ\n",
              static_cast<unsigned long long>(checked.load()), threads, seconds,
              static_cast<unsigned long long>(differing.load()));
  return differing == 0 ? 0 : 1;
}
