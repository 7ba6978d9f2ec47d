# A sound library that has only its first function.
add_library(incomplete-sound-library MODULE ${CMAKE_CURRENT_LIST_DIR}/IncompleteLibrary.cpp)
set_target_properties(incomplete-sound-library PROPERTIES PREFIX "" SUFFIX .dll
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_dependencies(test-Chore-Sound incomplete-sound-library)
