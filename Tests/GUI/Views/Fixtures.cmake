add_executable(drag-peer ${CMAKE_CURRENT_LIST_DIR}/DragPeer.cpp Support/Documents.cpp Support/Sandbox.cpp)
target_link_libraries(drag-peer PRIVATE lumora)
add_dependencies(test-GUI-Views drag-peer)
