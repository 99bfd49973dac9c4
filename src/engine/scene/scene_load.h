#pragma once
// A scene being loaded in the background. Progress climbs to 0.9 while the file is read and the
// scene prepared; it then holds there until activation is allowed, so that a loading bar can finish
// its own animation before the new scene takes over. Activation happens at the end of a frame.

#include <string>

namespace ombrel::engine {

class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}

    const std::string& SceneName() const { return name_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return !error_.empty(); }
    // The reason a load failed, naming the file.
    const std::string& Error() const { return error_; }

    bool ActivationAllowed() const { return allowActivation_; }
    void AllowActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class World;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool additive_ = false;
    std::string error_;
};

}  // namespace ombrel::engine
