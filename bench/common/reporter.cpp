/*
 * Prints each benchmark figure as one flushed text line and folds computed results into a single
 * volatile global.
 */
#include "common/reporter.h"

#include <cstdio>

namespace ombrel::bench {
namespace {

volatile std::uint64_t sink = 0;

}  // namespace

void Report(std::string_view name, double value) {
    std::printf("%.*s %.3f\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

void Consume(std::uint64_t value) {
    sink = sink + value;
}

}  // namespace ombrel::bench
