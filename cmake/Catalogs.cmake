# norwelt_catalogs(TARGET FUNCTION HEADER PO...): a static library whose one
# function, FUNCTION (declared in HEADER, returning
# std::span<const norwelt::cli::BuiltInCatalog>), gives each catalog PO
# compiled by msgfmt, its language named by the file's name (fr.po: "fr").
# msgfmt --check fails the build on a translation whose places ({0}) differ
# from its message's, or on a broken header.
find_program(NORWELT_MSGFMT msgfmt REQUIRED)

function(norwelt_catalogs target function header)
  set(languages)
  set(compiled)
  foreach(po IN LISTS ARGN)
    get_filename_component(language ${po} NAME_WE)
    set(mo ${CMAKE_CURRENT_BINARY_DIR}/${target}/${language}.mo)
    add_custom_command(
      OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}
      COMMAND ${NORWELT_MSGFMT} --check --no-hash --endianness=little -o ${mo} ${po}
      DEPENDS ${po}
      VERBATIM)
    list(APPEND languages ${language})
    list(APPEND compiled ${mo})
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${source}" "-DFUNCTION=${function}" "-DHEADER=${header}"
            "-DLANGUAGES=${languages}" "-DFILES=${compiled}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogs.cmake
    DEPENDS ${compiled} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogs.cmake
    VERBATIM)
  add_library(${target} STATIC ${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_features(${target} PRIVATE cxx_std_20)
endfunction()
