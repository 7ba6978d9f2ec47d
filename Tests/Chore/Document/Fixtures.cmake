add_executable(clipboard-peer ${CMAKE_CURRENT_LIST_DIR}/ClipboardPeer.cpp Support/Documents.cpp Support/Sandbox.cpp)
target_link_libraries(clipboard-peer PRIVATE lumora)
target_compile_options(clipboard-peer PRIVATE -O0)
add_dependencies(test-Chore-Document clipboard-peer)
