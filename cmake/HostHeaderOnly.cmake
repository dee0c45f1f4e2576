# For a cross build: the host's headers of CLI11 and nlohmann's JSON, both
# header-only, through links of their own. The host's /usr/include itself
# would hide the target's own headers.
function(norwelt_host_header_only target)
  find_path(NORWELT_CLI11_INCLUDE CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_path(NORWELT_JSON_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(links ${CMAKE_BINARY_DIR}/header-only)
  file(MAKE_DIRECTORY ${links})
  file(CREATE_LINK ${NORWELT_CLI11_INCLUDE}/CLI ${links}/CLI SYMBOLIC)
  file(CREATE_LINK ${NORWELT_JSON_INCLUDE}/nlohmann ${links}/nlohmann SYMBOLIC)
  target_include_directories(${target} SYSTEM INTERFACE ${links})
endfunction()
