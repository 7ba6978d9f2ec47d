include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(headers ${CMAKE_INSTALL_INCLUDEDIR}/Lumora)
set(package ${CMAKE_INSTALL_LIBDIR}/cmake/Lumora)
# The program finds its sound library, logo and plug-ins beside itself, so it has a folder of its own.
set(home ${CMAKE_INSTALL_LIBDIR}/lumora)

set_target_properties(lumora PROPERTIES EXPORT_NAME Lumora)
set_target_properties(lumora-sound PROPERTIES EXPORT_NAME Sound)
set_target_properties(lumora-program PROPERTIES INSTALL_RPATH $ORIGIN/..)

install(TARGETS lumora EXPORT LumoraTargets INCLUDES DESTINATION ${headers})
install(DIRECTORY Src/ MiscUnits DESTINATION ${headers} FILES_MATCHING PATTERN *.h)

install(TARGETS lumora-sound EXPORT LumoraTargets DESTINATION ${home})
install(TARGETS lumora-program DESTINATION ${home})
install(FILES $<TARGET_FILE:lumora-sound> Host/Logo.png DESTINATION ${home}/Data)
cmake_path(RELATIVE_PATH home BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR} OUTPUT_VARIABLE homeFromBin)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
file(CREATE_LINK ${homeFromBin}/lumora ${PROJECT_BINARY_DIR}/package/lumora SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/package/lumora TYPE BIN)

write_basic_package_version_file(package/LumoraConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT LumoraTargets NAMESPACE Lumora:: DESTINATION ${package})
install(FILES CMake/LumoraConfig.cmake CMake/LumoraSound.cmake ${PROJECT_BINARY_DIR}/package/LumoraConfigVersion.cmake
    DESTINATION ${package})
