add_library(sample-package MODULE ${CMAKE_CURRENT_LIST_DIR}/SamplePackage.cpp)
target_link_libraries(sample-package PRIVATE lumora)
set_target_properties(sample-package PROPERTIES PREFIX "" SUFFIX .bpl LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
add_dependencies(test-Chore-Core sample-package)
