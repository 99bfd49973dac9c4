# The longest journeys' seconds under the sanitizers, longest first: ctest starts a test of higher
# cost sooner when it has no timings of its own. A journey not named here counts 100 seconds.
set_tests_properties(Modes.ASearchMeetsTheServersBotAndItsReplayPlaysToTheSameEnd PROPERTIES COST 400)
set_tests_properties(Restarts.NineInARowInTheFirstTrainingBattle PROPERTIES COST 380)
set_tests_properties(Training.ANewPlayerWinsTheFiveTrainingBattlesAndTheServerKeepsTheTrainingDone PROPERTIES COST 330)
set_tests_properties(Monkey.RandomPlayNeverCrashesOrLosesTheWayHome PROPERTIES COST 270)
set_tests_properties(Restarts.ElevenInARowInTheMenus PROPERTIES COST 255)
set_tests_properties(Modes.TheHordeStartsAndEndsAndALostBattleMovesNoLevel PROPERTIES COST 225)
set_tests_properties(Modes.PracticeStartsAndEnds PROPERTIES COST 220)
set_tests_properties(Journeys.AFreshProfileReachesTheFirstBattleAtEveryScreenShape PROPERTIES COST 125)
set_tests_properties(ReplayTV.ABattleOnTheReplayTVPlaysToItsEndAndTheMenusAnswerAfter PROPERTIES COST 250)

# Journeys whose games run as processes of their own, beside the server, take two of ctest's slots.
# They start first of all, whatever they cost: ctest gives a slot that comes free to any test that
# fits in it, so a test needing two would otherwise wait until the one-slot tests were all done and
# then hold up the end of the run. Started first, each one that ends frees two slots for the next.
set(two_slot_journeys
    SquadMates.AChallengePlayedToItsEndGivesOneResultOnBothScreensAndInBothChats
    TwoPlayers.TwoGamesFindEachOtherAndTheOneWhoPlaysWinsTheOvertimeOnBothScreensOnTheServerAndInTheGuestsReplay
    EventPlayers.TwoGamesInTheSameEventMeetAndBothScreensAndTheServerAgreeOnTheEnd
    Friends.AFriendAddedByTagAcceptsAChallengeAndTheBattleEndsAlikeOnBothScreens
    SquadMates.PromotionDemotionRemovalLeavingAndDisbandingShowLiveOnTheOtherScreen
    TwoPlayers.WhenOneGameIsKilledInMidBattleTheOtherFinishesAndReturnsToTheMenus
    Squads.FoundJoinChatAndGiveCardsWithTheBannerSlidingInOnTheAskersScreen
    Friends.AChallengeDeclinedOneWithdrawnAndOneLeftToExpireShowOnBothScreens
    SquadMates.AChallengeTurnedDownForAShortDeckOneWithdrawnAndOneLeftToExpireShowOnBothScreens
    TwoPlayers.WhenTheServerGoesInMidBattleBothShowTheConnectionMessageAndReturnToTheMenus
    Friends.AFriendsRowShowsThemComeOnlineAndGoAgainWhileTheListIsOpen
    Squads.AMembersFriendlyChallengeIsTakenUpAndBothGamesMeetInTheBattle
    SquadMates.AnApplicationToAPrivateSquadIsAcceptedAndTheApplicantJoinsOnBothScreens)
set(first_cost 2000)
foreach(journey IN LISTS two_slot_journeys)
    set_tests_properties(${journey} PROPERTIES PROCESSORS 2 COST ${first_cost})
    math(EXPR first_cost "${first_cost} - 10")
endforeach()
