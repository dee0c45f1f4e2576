# The Windows zip, norwelt-<version>-win64.zip: unpack and run, with no
# installer and no DLL beside the programs, as this community's tools are
# shipped, and a demo installation beside them.
install(TARGETS norwelt norwelt-check RUNTIME DESTINATION .)
# CR LF and UTF-8 with its mark, which Notepad reads on every Windows.
configure_file(LISEZMOI.txt.in ${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The demo installation, to try the programs on at once: demo\MSTS\ROUTES\NORDLAND.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/MSTS DESTINATION demo)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME norwelt)
set(CPACK_PACKAGE_VENDOR Ambrevoix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME norwelt-${PROJECT_VERSION}-win64)
include(CPack)
