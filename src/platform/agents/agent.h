#pragma once
// A decision-making agent: something that, at its decision schedule, writes what it observes into
// a vector of numbers, receives one discrete choice per action branch, and collects rewards over
// an episode. The choice comes from a policy when one is loaded; without one the agent's own
// heuristic answers, so a side plays sensibly with no trained model at all. Everything runs on
// the caller's thread, at the moment a decision is requested.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ombrel::platform {

// Where an agent writes its observations.
class ObservationSink {
public:
    void Add(float value) { values_.push_back(value); }
    void Add(std::int32_t value) { values_.push_back(static_cast<float>(value)); }
    void Add(bool value) { values_.push_back(value ? 1.0f : 0.0f); }
    // A group of `size` values, 1 at `index` and 0 elsewhere; an index outside the group gives zeros.
    void AddOneHot(std::int32_t index, std::int32_t size);
    std::size_t Count() const { return values_.size(); }
    std::span<const float> Values() const { return values_; }
    void Clear() { values_.clear(); }

private:
    std::vector<float> values_;
};

// A trained policy: from the observations to one whole number per branch, written as floats.
using Policy = std::function<void(std::span<const float> observations, std::span<float> actionsOut)>;

class Agent {
public:
    virtual ~Agent() = default;

    // The number of discrete branches an action holds.
    void SetActionBranches(std::size_t branches) { actions_.assign(branches, 0.0f); }
    void SetPolicy(Policy policy) { policy_ = std::move(policy); }
    bool HasPolicy() const { return static_cast<bool>(policy_); }

    // Observe, decide (policy, else heuristic), then act.
    void RequestDecision();

    void AddReward(float reward) {
        reward_ += reward;
        episodeReward_ += reward;
    }
    float StepReward() const { return reward_; }
    float EpisodeReward() const { return episodeReward_; }
    void EndEpisode();
    std::int32_t CompletedEpisodes() const { return episodes_; }
    std::int32_t Decisions() const { return decisions_; }
    const ObservationSink& LastObservations() const { return observations_; }

protected:
    virtual void Initialize() {}
    virtual void OnEpisodeBegin() {}
    virtual void CollectObservations(ObservationSink& sink) { static_cast<void>(sink); }
    virtual void OnActionReceived(std::span<const float> actions) { static_cast<void>(actions); }
    virtual void Heuristic(std::span<float> actionsOut) { static_cast<void>(actionsOut); }

private:
    void BeginIfNeeded();

    Policy policy_;
    ObservationSink observations_;
    std::vector<float> actions_;
    float reward_ = 0;
    float episodeReward_ = 0;
    std::int32_t episodes_ = 0;
    std::int32_t decisions_ = 0;
    bool initialised_ = false;
    bool inEpisode_ = false;
};

// Asks an agent for a decision every `period` steps of its owner.
class DecisionRequester {
public:
    explicit DecisionRequester(std::int32_t period = 5) : period_(period < 1 ? 1 : period) {}
    void SetPeriod(std::int32_t period) { period_ = period < 1 ? 1 : period; }
    std::int32_t Period() const { return period_; }
    // One step of the owner; true when it asked for a decision.
    bool Step(Agent& agent);

private:
    std::int32_t period_;
    std::int32_t count_ = 0;
};

}  // namespace ombrel::platform
