// The version both programs report.
#pragma once

namespace pnx {

inline constexpr const char* kPnxVersion = "2.2";

}  // namespace pnx
