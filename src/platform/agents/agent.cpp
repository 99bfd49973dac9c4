/*
 * Runs one decision of an agent from start to finish: it opens an episode if none is running,
 * observes, lets the policy or the heuristic fill the actions, and acts.
 */
#include "platform/agents/agent.h"

#include <algorithm>

namespace ombrel::platform {

void ObservationSink::AddOneHot(std::int32_t index, std::int32_t size) {
    for (std::int32_t i = 0; i < size; ++i)
        Add(i == index);
}

void Agent::BeginIfNeeded() {
    if (!initialised_) {
        initialised_ = true;
        Initialize();
    }
    if (!inEpisode_) {
        inEpisode_ = true;
        episodeReward_ = 0;
        OnEpisodeBegin();
    }
}

void Agent::RequestDecision() {
    BeginIfNeeded();
    reward_ = 0;
    observations_.Clear();
    CollectObservations(observations_);
    // Cleared first so that a branch left unwritten reads 0 and not the last decision's choice.
    std::fill(actions_.begin(), actions_.end(), 0.0f);
    if (policy_) {
        policy_(observations_.Values(), actions_);
    } else {
        Heuristic(actions_);
    }
    ++decisions_;
    OnActionReceived(actions_);
}

void Agent::EndEpisode() {
    if (!inEpisode_) return;
    inEpisode_ = false;
    ++episodes_;
}

bool DecisionRequester::Step(Agent& agent) {
    // With a period of 5, calls one to four return false; the fifth resets the count and asks.
    if (++count_ < period_) return false;
    count_ = 0;
    agent.RequestDecision();
    return true;
}

}  // namespace ombrel::platform
