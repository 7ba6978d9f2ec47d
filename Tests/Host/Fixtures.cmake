target_link_libraries(test-Host PRIVATE lumora-host)
add_dependencies(test-Host lumora-program)
