# The version resource and the icon of a Windows program: product name,
# version and description as Explorer shows them.
function(norwelt_version_resource target description)
  set(NORWELT_RC_NAME ${target})
  set(NORWELT_RC_DESCRIPTION "${description}")
  set(NORWELT_RC_ICON ${PROJECT_SOURCE_DIR}/resources/norwelt.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
