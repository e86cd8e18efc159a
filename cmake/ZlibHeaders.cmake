# zlib's two headers alone, for the browser page's engine: like toml11's, a
# path to the build machine's /usr/include would bring its C library headers.
# They are copied into a folder of their own and TW_ZLIB_HEADERS names it.
find_path(TW_ZLIB_ROOT zlib.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TW_ZLIB_ROOT)
    message(FATAL_ERROR "zlib not found: install zlib1g-dev")
endif()
set(TW_ZLIB_HEADERS ${CMAKE_BINARY_DIR}/zlib-headers)
file(COPY ${TW_ZLIB_ROOT}/zlib.h ${TW_ZLIB_ROOT}/zconf.h DESTINATION ${TW_ZLIB_HEADERS})
