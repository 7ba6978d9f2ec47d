# Whenever the target is built, puts the sound library where a program in that folder looks for it: beside itself, and
# once more in Data/. These are real copies, as the loader takes a link for the file that it has loaded already.
function(lumora_add_sound target folder)
    foreach(copy ${folder}/fmod.dll ${folder}/Data/fmod.dll)
        add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Lumora::Sound> ${copy}
            DEPENDS Lumora::Sound)
        target_sources(${target} PRIVATE ${copy})
    endforeach()
endfunction()
