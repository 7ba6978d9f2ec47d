# Pictures in forms that the library does not write itself are made with the codec libraries.
target_link_libraries(test-Platform-Codecs PRIVATE PkgConfig::Codecs)
