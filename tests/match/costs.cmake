# The battles here that are played whole under the sanitizers, longest first: on a machine with no
# timings of its own yet, ctest starts them among the journeys instead of near the end of the run.
set_tests_properties(BotBattle/SensiblePlay.TheBotLosesToIt/ScriptedBot BotBattle/SensiblePlay.TheBotLosesToIt/Agent
    PROPERTIES COST 100)
set_tests_properties(TutorialRetry.AnUnreadMessageHoldsTheBattleUntilItIsTapped PROPERTIES COST 80)
set_tests_properties(BotBattle.TheBotBeatsAnIdlePlayerAndGivesWayToPlayByEitherWayItDecides PROPERTIES COST 60)
