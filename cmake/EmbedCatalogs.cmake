# Writes OUTPUT, a C++ source defining FUNCTION (declared in HEADER) over
# the compiled catalogs FILES of the languages LANGUAGES, in the order of
# their names: cmake -DOUTPUT=... -DFUNCTION=... -DHEADER=... -DLANGUAGES=...
# -DFILES=... -P EmbedCatalogs.cmake
set(arrays "")
set(entries "")
set(index 0)
foreach(language file IN ZIP_LISTS LANGUAGES FILES)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  # Sixteen bytes a line (CMake's expressions count no repetitions).
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char catalog${index}[] = {\n    ${bytes}};\n")
  string(APPEND entries "      {\"${language}\", Bytes(catalog${index}, sizeof catalog${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(table "  return {};\n")
else()
  set(table "  static const norwelt::cli::BuiltInCatalog catalogs[] = {\n${entries}  };\n  return catalogs;\n")
endif()
file(WRITE ${OUTPUT}
"// Written by cmake/EmbedCatalogs.cmake from the compiled catalogs.
#include \"${HEADER}\"

namespace {

[[maybe_unused]] std::string_view Bytes(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

${arrays}
}  // namespace

std::span<const norwelt::cli::BuiltInCatalog> ${FUNCTION}() {
${table}}
")
