#pragma once
// The memory a benchmark's process holds in RAM, as the figures beside its times.

#include <cstdint>

namespace suite::bench {

/// The most the process has held in RAM since it started (the kernel's high-water mark, VmHWM),
/// in KiB. It never goes down, so a figure taken after a step includes every step before it.
long PeakResidentKib();

/// What the process holds in RAM now, in bytes: the growth between two readings is what a step
/// kept.
std::uint64_t ResidentBytes();

}  // namespace suite::bench
