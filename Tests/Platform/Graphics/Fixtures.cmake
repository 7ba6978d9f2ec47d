# The kernels are tested on every instruction set that the processor has.
target_link_libraries(test-Platform-Graphics PRIVATE PkgConfig::Highway)
