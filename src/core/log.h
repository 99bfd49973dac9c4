#pragma once
// The game's log. Lines are plain sentences. A program installs one sink at start-up; until then
// lines go to standard error. Nothing here allocates when the level is filtered out.

#include <functional>
#include <string>
#include <string_view>

namespace ombrel::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; an empty sink restores the default (standard error).
void SetSink(Sink sink);
// Also shows every line that passes the level to `tap`, besides the sink: the development console
// keeps the latest lines this way. One tap at a time; an empty one removes it. It may be called
// from any thread that logs.
void SetTap(Sink tap);
void SetMinimumLevel(Level level);
bool Enabled(Level level);

void Write(Level level, std::string_view line);
inline void Debug(std::string_view line) {
    Write(Level::Debug, line);
}
inline void Info(std::string_view line) {
    Write(Level::Info, line);
}
inline void Warning(std::string_view line) {
    Write(Level::Warning, line);
}
inline void Error(std::string_view line) {
    Write(Level::Error, line);
}

// Collects every line while alive, for tests that check what was logged.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

private:
    std::string text_;
    Sink previous_;
};

}  // namespace ombrel::log
