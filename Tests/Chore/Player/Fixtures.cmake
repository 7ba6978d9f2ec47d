# A player package beside the test program.
add_library(test-player-package MODULE ${CMAKE_CURRENT_LIST_DIR}/PlayerPackage.cpp)
target_link_libraries(test-player-package PRIVATE lumora)
set_target_properties(test-player-package PROPERTIES
    PREFIX "" OUTPUT_NAME Player SUFFIX .bpl LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Players)
add_dependencies(test-Chore-Player test-player-package)

# A player window on a real display, for a test to look at.
add_executable(player-peer ${CMAKE_CURRENT_LIST_DIR}/PlayerPeer.cpp Support/Sandbox.cpp)
target_link_libraries(player-peer PRIVATE lumora GTest::gmock)
add_dependencies(test-Chore-Player player-peer)
