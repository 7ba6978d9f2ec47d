target_link_libraries(test-Host PRIVATE lumora-host)
add_dependencies(test-Host lumora-program)

if(LUMORA_SANITIZE)
    set(examplesFlags -fsanitize=${LUMORA_SANITIZE})
endif()
set_property(SOURCE Host/InstallationTest.cpp PROPERTY COMPILE_DEFINITIONS
    CMAKE_PROGRAM="${CMAKE_COMMAND}" BUILD_FOLDER="${PROJECT_BINARY_DIR}" EXAMPLES_FOLDER="${PROJECT_SOURCE_DIR}/Examples"
    EXAMPLES_FLAGS="${examplesFlags}")
