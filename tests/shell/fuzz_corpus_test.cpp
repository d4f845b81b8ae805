// Every input in the fuzz harnesses' regression corpus (fuzz/corpus/<name>/)
// still reads as it should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "harnesses.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputReplaysWithoutAFault) {
  const fs::path corpus = fs::path(PNX_SOURCE_DIR) / "fuzz" / "corpus";
  for (const fuzz::NamedHarness& harness : fuzz::Harnesses()) {
    const fs::path folder = corpus / harness.name;
    // A harness without its folder ends the whole test here, before the harnesses that come after
    // it.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
      // A harness returns its complaint as text, and no text means the input read well. EXPECT
      // lets the remaining inputs run after a failure.
      EXPECT_EQ(harness.run(data), "") << entry.path();
      ++inputs;
    }
    // An empty folder would otherwise pass without having replayed anything.
    EXPECT_GT(inputs, 0) << harness.name << " has no corpus";
  }
}

}  // namespace
}  // namespace pnx
