/*
 * Turns journey text into steps and duration words into seconds. ReadScript numbers the lines from
 * 1 and has Split cut each into words; the first becomes the verb and the rest its arguments.
 * Whether a verb exists or has the right arguments is not checked here. An unclosed quote throws a
 * DriveError with its line, while ParseDuration knows no line and throws std::invalid_argument.
 */
#include "script.h"

#include <charconv>
#include <istream>

namespace ombrel::drive {
namespace {

std::vector<std::string> Split(std::string_view line, std::string_view script, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A '#' opens a comment only where a word could begin, so a#b stays one word.
        if (i == line.size() || line[i] == '#') break;
        std::string word;
        // Quotes count only at the start of a word and know no escapes. An empty pair gives an
        // empty word, which lets a script expect an empty field.
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                throw DriveError(script, number, "a quoted word is not closed");
            word = std::string(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t\r", i);
            word =
                std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

std::vector<Step> ReadScript(std::istream& in, std::string_view scriptName) {
    std::vector<Step> steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words = Split(line, scriptName, number);
        if (words.empty()) continue;
        Step step{number, std::move(words.front()), {}};
        step.words.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        steps.push_back(std::move(step));
    }
    return steps;
}

double ParseDuration(std::string_view word) {
    struct Unit {
        std::string_view suffix;
        double seconds;
    };
    constexpr Unit units[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    double scale = 1;
    for (const Unit& unit : units) {
        if (word.size() > unit.suffix.size() && word.ends_with(unit.suffix)) {
            const char before = word[word.size() - unit.suffix.size() - 1];
            if (before < '0' || before > '9') continue;  // "ms" must not read as "m" of "...s"
            word.remove_suffix(unit.suffix.size());
            scale = unit.seconds;
            break;
        }
    }
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must use up the whole word, so "2x" is refused, as are an empty word and a
    // negative value.
    if (error != std::errc() || end != word.data() + word.size() || value < 0) {
        throw std::invalid_argument("not a duration");
    }
    return value * scale;
}

}  // namespace ombrel::drive
