# Pictures in forms that the library does not write itself are made with the codec libraries, and the kernels of the
# JPEG decoder are tested on every instruction set that the processor has.
target_link_libraries(test-Platform-Codecs PRIVATE PkgConfig::Codecs PkgConfig::Highway)
