#include "platform/services/games_sign_in.h"

namespace ombrel::platform::services {

void GamesSignIn::Authenticate(Answer answer) {
    ++attempts_;
    waiting_.push_back(std::move(answer));
}

void GamesSignIn::Poll() {
    auto due = std::move(waiting_);
    waiting_.clear();
    for (auto& answer : due) {
        if (answer) answer(false, "No games service on this device");
    }
}

}  // namespace ombrel::platform::services
