# The storm of requests takes minutes under the sanitizers: on a machine with no timings of its own
# yet, ctest starts it among the journeys instead of near the end of the run.
set_tests_properties(Storm.RandomAndMalformedRequestsFromSeveralPlayersBreakNoRule PROPERTIES COST 110)
