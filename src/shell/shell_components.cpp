/*
 * Fills the engine's component table with the shell's classes, each under a string key. It creates
 * no component itself.
 */
#include "shell/shell_components.h"

#include "shell/chest_reward_algorithm_tester.h"
#include "shell/connection_error_screen_gui.h"
#include "shell/deactivated_on_start.h"
#include "shell/demo_director.h"
#include "shell/demo_rotator.h"
#include "shell/error_pop_up.h"
#include "shell/hard_reset_game.h"
#include "shell/launcher.h"
#include "shell/loading_screen_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/privacy_pop_up.h"
#include "shell/push_notification_manager.h"
#include "shell/rewarded_ads.h"
#include "shell/settings_gui.h"
#include "shell/timer_event_sender.h"
#include "shell/ui_animations_synchronizer_gui.h"

namespace ombrel::shell {

void RegisterShellComponents(engine::ComponentTypes& types) {
    // The string, not the class name, is what a scene file refers to. A class can be renamed
    // freely while its string stays, but a changed string no longer matches the scenes that use
    // the old one. A new shell component needs both its include above and a line here.
    types.Register<Launcher>("Launcher");
    types.Register<PrivacyPopUp>("PrivacyPopUp");
    // AlphaPopUp has no include named after it; its declaration comes in through one of the
    // headers above, so it is easily lost when the includes are tidied.
    types.Register<AlphaPopUp>("AlphaPopUp");
    types.Register<LoadingScreenGUI>("LoadingScreenGUI");
    types.Register<ErrorPopUp>("ErrorPopUp");
    types.Register<ConnectionErrorScreenGUI>("ConnectionErrorScreenGUI");
    types.Register<HardResetGame>("HardResetGame");
    types.Register<MainMenuController>("MainMenuController");
    types.Register<DeactivatedOnStart>("DeactivatedOnStart");
    types.Register<MessagingGUI>("MessagingGUI");
    types.Register<SettingsGUI>("SettingsGUI");
    types.Register<RewardedAds>("RewardedAds");
    types.Register<PushNotificationManager>("PushNotificationManager");
    types.Register<TimerEventSender>("TimerEventSender");
    types.Register<UIAnimationsSynchronizerGUI>("UIAnimationsSynchronizerGUI");
    // Development tools, for development scenes only.
    types.Register<ChestRewardAlgorithmTester>("ChestRewardAlgorithmTester");
    types.Register<DemoDirector>("DemoDirector");
    types.Register<DemoRotator>("DemoRotator");
}

}  // namespace ombrel::shell
