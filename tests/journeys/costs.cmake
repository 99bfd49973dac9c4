# The longest journeys' seconds under the sanitizers, longest first: ctest starts a test of higher
# cost sooner when it has no timings of its own. A journey not named here counts 100 seconds.
set_tests_properties(Modes.ASearchMeetsTheServersBotAndItsReplayPlaysToTheSameEnd PROPERTIES COST 390)
set_tests_properties(Restarts.NineInARowInTheFirstTrainingBattle PROPERTIES COST 380)
set_tests_properties(Monkey.RandomPlayNeverCrashesOrLosesTheWayHome PROPERTIES COST 270)
set_tests_properties(Restarts.ElevenInARowInTheMenus PROPERTIES COST 255)
set_tests_properties(Modes.TheHordeStartsAndEndsAndALostBattleMovesNoLevel PROPERTIES COST 225)
set_tests_properties(Modes.PracticeStartsAndEnds PROPERTIES COST 220)
set_tests_properties(Journeys.AFreshProfileReachesTheFirstBattleAtEveryScreenShape PROPERTIES COST 185)
set_tests_properties(
    TwoPlayers.TwoGamesFindEachOtherAndTheOneWhoPlaysWinsOnBothScreensAndOnTheServer
    TwoPlayers.WhenOneGameIsKilledInMidBattleTheOtherFinishesAndReturnsToTheMenus
    TwoPlayers.WhenTheServerGoesInMidBattleBothShowTheConnectionMessageAndReturnToTheMenus
    PROPERTIES COST 140)
