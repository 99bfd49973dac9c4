#pragma once
// A player who has been through the training: a new player's first start played up to the point
// where the profile has loaded, then the training reported done through the game's own backend
// client, as its last lesson does. The next start on that profile opens the menus. Journeys and
// tours that are about the menus begin from here rather than fighting the three lesson battles.

#include "app/game_program.h"
#include "driver.h"

namespace ombrel::drive {

// Accepts the consent notice if it shows, waits for the profile and reports the training done.
// Throws std::runtime_error when the profile never loads or the server never takes the report.
void FinishTraining(app::GameProgram& game, Driver& driver);

// As FinishTraining, but first opens the free chest while the training still runs, as a new
// player does on the home page: the server then completes the decks to eight cards, which a
// search, an event and a practice battle need. Throws std::runtime_error when the server refuses
// or never answers.
void FinishTrainingWithFullDeck(app::GameProgram& game, Driver& driver);

// As FinishTrainingWithFullDeck, but only as far as `step` (1 to 6, the lessons won): the next
// start on the profile opens the menus, whose battle button leads to the lesson after it.
void ReachTrainingStep(app::GameProgram& game, Driver& driver, int step);

}  // namespace ombrel::drive
