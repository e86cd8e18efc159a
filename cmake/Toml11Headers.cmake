# toml11's headers alone, for a cross build: its CMake package adds the
# build machine's /usr/include, whose C library headers would then stand in
# for the target's. The headers are copied into a folder of their own and
# TW_TOML11_HEADERS names it.
find_file(TW_TOML11_HEADER toml.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TW_TOML11_HEADER)
    message(FATAL_ERROR "toml11 not found: install libtoml11-dev")
endif()
get_filename_component(TW_TOML11_ROOT ${TW_TOML11_HEADER} DIRECTORY)
set(TW_TOML11_HEADERS ${CMAKE_BINARY_DIR}/toml11-headers)
file(COPY ${TW_TOML11_HEADER} ${TW_TOML11_ROOT}/toml DESTINATION ${TW_TOML11_HEADERS})
