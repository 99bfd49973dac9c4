#pragma once
// Helpers for engine tests: a throw-away asset folder and a runtime on a virtual clock.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/clock.h"
#include "engine/assets.h"
#include "engine/runtime.h"
#include "engine/scene/component.h"

namespace ombrel::engine::testing {

// A fresh asset folder for one test; files are written into it and it is removed afterwards.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("ombrel-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        previous_ = Assets::Root();
        Assets::SetRoot(root_);
    }
    ~TempAssets() {
        Assets::SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(std::string_view name, std::string_view text) const {
        const std::filesystem::path file = root_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// A runtime on its own manual clock, stepped by whole frames.
class VirtualRuntime {
public:
    VirtualRuntime() : scope_(clock_), runtime_(clock_) {}

    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            clock_.AdvanceSeconds(seconds);
            runtime_.Frame();
        }
    }
    // Frames of `step` seconds until `seconds` have passed.
    void Play(double seconds, float step = 1.0f / 60.0f) {
        const int count = static_cast<int>(seconds / step + 0.5);
        Frames(count, step);
    }

    Runtime& operator*() { return runtime_; }
    Runtime* operator->() { return &runtime_; }
    World& GetWorld() { return runtime_.GetWorld(); }
    ManualClock& Clock() { return clock_; }

private:
    ManualClock clock_;
    ScopedClock scope_;
    Runtime runtime_;
};

// A component that writes each hook it receives into a shared journal, as "name:hook".
class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void Configure(const Fields& fields) override;

    std::vector<std::string>* journal_ = nullptr;
    std::string name_;

protected:
    void Note(std::string_view hook) {
        if (journal_) journal_->push_back(name_ + ":" + std::string(hook));
    }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Where Recorders built from files write their journal.
std::vector<std::string>& FileJournal();

}  // namespace ombrel::engine::testing
