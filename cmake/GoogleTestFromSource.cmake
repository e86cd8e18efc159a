# GoogleTest for a cross build, compiled from Debian's sources (package
# googletest) with the target's compiler; its own CMake names them
# GTest::gtest and GTest::gtest_main, as find_package(GTest) does. The test programs are not run to list their tests
# while building (the build machine cannot run them); scripts/test-windows
# runs them under Wine.
set(TW_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TW_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Their code, their warnings: ours are the ones that must stay at zero.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
