# Compiler, linker and cache settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
enable_testing()

option(LUMORA_WERROR "Treat warnings as errors" ON)
set(LUMORA_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

# Pixel edges and start times depend on exact rounding, so no fused multiply-add.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-semantic-interposition -fvisibility-inlines-hidden
    $<$<BOOL:${LUMORA_WERROR}>:-Werror>)
# Designated initialisers leave fields at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
    if(LUMORA_SANITIZE)
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
else()
    # Clang blames the callers of std::stable_sort for a deprecated function inside the standard library.
    add_compile_options(-Wno-deprecated-declarations "SHELL:-Xclang -fno-pch-timestamp")
endif()
add_link_options(LINKER:--as-needed)

if(LUMORA_SANITIZE)
    add_compile_options(-fsanitize=${LUMORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer
        -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${LUMORA_SANITIZE})
else()
    set(LUMORA_NO_UNDEFINED LINKER:--no-undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles the headers that nearly every file needs, and any further ones that are named.
function(lumora_precompile_headers target)
    set(headers
        <QApplication> <QDateTime> <QDialog> <QDir> <QFileInfo> <QImage> <QMouseEvent> <QPainter> <QPointer> <QWidget>
        <algorithm> <array> <cmath> <functional> <map> <memory> <mutex> <optional> <span> <unordered_map> <vector>
        ${ARGN})
    target_precompile_headers(${target} PRIVATE ${headers})
    # No two compilations give the same precompiled bytes, so the cache is told to go by what went into them.
    file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
        CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${Qt6_VERSION} ${GTest_VERSION} ${headers}")
endfunction()
