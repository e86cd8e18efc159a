# nlohmann-json's headers alone, for a cross build: like toml11's, its CMake
# package would add the build machine's /usr/include. The headers are copied
# into a folder of their own and TW_NLOHMANN_JSON_HEADERS names it.
find_path(TW_NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT TW_NLOHMANN_JSON_ROOT)
    message(FATAL_ERROR "nlohmann-json not found: install nlohmann-json3-dev")
endif()
set(TW_NLOHMANN_JSON_HEADERS ${CMAKE_BINARY_DIR}/nlohmann-json-headers)
file(COPY ${TW_NLOHMANN_JSON_ROOT}/nlohmann DESTINATION ${TW_NLOHMANN_JSON_HEADERS})
