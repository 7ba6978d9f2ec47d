add_library(fuzz-targets STATIC Fuzz/HeldMemory.cpp Fuzz/Seeds.cpp Fuzz/Targets.cpp)
target_link_libraries(fuzz-targets PUBLIC test-support lumora-host)
# The picture seeds in forms that the library does not write itself are made with the codec libraries.
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
target_link_libraries(fuzz-targets PRIVATE PkgConfig::Codecs PkgConfig::TIFF)
target_precompile_headers(fuzz-targets REUSE_FROM test-support)

target_link_libraries(test-Fuzz PRIVATE fuzz-targets)
set_property(SOURCE Fuzz/ReplayTest.cpp PROPERTY COMPILE_DEFINITIONS INPUTS_FOLDER="${CMAKE_CURRENT_LIST_DIR}/Inputs")

if(LUMORA_SANITIZE MATCHES fuzzer)
    add_executable(lumora-fuzz Fuzz/Main.cpp)
    target_link_libraries(lumora-fuzz PRIVATE fuzz-targets)
    target_link_options(lumora-fuzz PRIVATE -fsanitize=fuzzer)
endif()
