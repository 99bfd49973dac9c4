#pragma once
// A journey script: one step to a line, a verb and its words; "quoted words" may hold blanks and
// '#' starts a comment. Durations are seconds, or carry a unit: 250ms, 2s, 3m, 1h, 2d.
//
//   wait-for BattleButton
//   tap BattleButton
//   skip 3m
//   expect SearchingCaption "SEARCHING..."

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::drive {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;
};

// A step that failed, or a line that does not read; the message begins "<script>:<line>: ".
class DriveError : public std::runtime_error {
public:
    DriveError(std::string_view script, int line, std::string_view problem)
        : std::runtime_error(std::string(script) + ":" + std::to_string(line) + ": " + std::string(problem)) {
    }
};

std::vector<Step> ReadScript(std::istream& in, std::string_view scriptName);

// Seconds of a duration word; throws std::invalid_argument for one that does not read.
double ParseDuration(std::string_view word);

}  // namespace ombrel::drive
