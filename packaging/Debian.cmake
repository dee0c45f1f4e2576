# The Debian package: the two programs, the desktop entry, the icon in the
# hicolor theme, the AppStream metadata, the man pages of both programs, the
# README and the license, installed on Linux and packed by CPack.
include(GNUInstallDirs)

set(NORWELT_APP_ID org.example.Norwelt)
set(NORWELT_RELEASE_DATE 2026-12-22)
configure_file(${NORWELT_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${NORWELT_APP_ID}.metainfo.xml @ONLY)

install(TARGETS norwelt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${NORWELT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${NORWELT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/norwelt-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME norwelt.png)
endforeach()
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/norwelt)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${docdir})
# Debian keeps a package's license as its copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${docdir} RENAME copyright)

# Man pages and the changelog go compressed, as Debian keeps them: the file,
# copied into the build folder when it is not there, becomes name.gz there.
function(norwelt_gzip source)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}.plain
                     COMMAND ${CMAKE_COMMAND} -E rename ${copy}.plain ${copy}
                     COMMAND gzip -9nf ${copy}
                     DEPENDS ${source} VERBATIM)
endfunction()
set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/norwelt.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
norwelt_gzip(${CMAKE_CURRENT_SOURCE_DIR}/norwelt.1)
norwelt_gzip(${CMAKE_CURRENT_SOURCE_DIR}/changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/norwelt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})

if(TARGET norwelt-check)
  install(TARGETS norwelt-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The man page is made from the program's own --help and --version.
  find_program(NORWELT_HELP2MAN help2man)
  find_program(NORWELT_LOCALEDEF localedef)
  if(NORWELT_HELP2MAN AND NORWELT_LOCALEDEF)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/norwelt-check.1)
    set(english ${CMAKE_CURRENT_BINARY_DIR}/norwelt-check.en.1)
    # help2man writes the page's headings (NOM, FICHIERS, EXEMPLES) and reads
    # "Utilisation" in the language of the locale it runs in, and needs UTF-8
    # for the accents: a French locale, and an English one for the English
    # page, made here from Debian's locales package, since a system may have
    # none installed. The program speaks the language of that locale, and
    # the English page asks it with --lang too.
    set(locales ${CMAKE_CURRENT_BINARY_DIR}/locales)
    foreach(locale fr_FR en_GB)
      add_custom_command(
        OUTPUT ${locales}/${locale}.UTF-8/LC_CTYPE
        COMMAND ${CMAKE_COMMAND} -E make_directory ${locales}
        COMMAND ${NORWELT_LOCALEDEF} -i ${locale} -f UTF-8 ${locales}/${locale}.UTF-8
        VERBATIM)
    endforeach()
    add_custom_command(
      OUTPUT ${page}
      # The page's name, files, examples and cross-reference come from norwelt-check.h2m.
      COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locales}
              ${NORWELT_HELP2MAN} --locale=fr_FR.UTF-8 --no-info --no-discard-stderr --section=1
              --include=${CMAKE_CURRENT_SOURCE_DIR}/norwelt-check.h2m --output=${page} $<TARGET_FILE:norwelt-check>
      DEPENDS norwelt-check norwelt-check.h2m ${locales}/fr_FR.UTF-8/LC_CTYPE
      VERBATIM)
    add_custom_command(
      OUTPUT ${english}
      COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locales}
              ${NORWELT_HELP2MAN} --locale=en_GB.UTF-8 --no-info --no-discard-stderr --section=1
              "--help-option=--lang=en --help" "--version-option=--lang=en --version"
              --include=${CMAKE_CURRENT_SOURCE_DIR}/norwelt-check.en.h2m --output=${english} $<TARGET_FILE:norwelt-check>
      DEPENDS norwelt-check norwelt-check.en.h2m ${locales}/en_GB.UTF-8/LC_CTYPE
      VERBATIM)
    norwelt_gzip(${page})
    norwelt_gzip(${english})
    list(APPEND gzipped ${page}.gz ${english}.gz)
    # French where no language is asked for, as the program speaks; English
    # where man looks for it, as the program speaks it.
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${english}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1 RENAME norwelt-check.1.gz)
  else()
    message(STATUS "help2man or localedef not found: no man page for norwelt-check")
  endif()
endif()

add_custom_target(norwelt_compressed_docs ALL DEPENDS ${gzipped})

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME norwelt)
set(CPACK_PACKAGE_VENDOR Ambrevoix)
set(CPACK_PACKAGE_CONTACT "Ambrevoix <ambrevoix@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check the activities of a Microsoft Train Simulator route")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Norwelt checks every activity of one Microsoft Train Simulator route
for the files it needs to be playable: its path, its player and traffic
services, the consist of each service, and every engine and wagon. The
window asks about each missing file whether to rename the activity;
norwelt-check gives the whole answer at once, for one route, several or a
whole installation, Open Rails timetables included: the files to fetch
first, with the files already installed that may be them under another
name. It suits a route's own continuous integration. Its messages are in
French.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ambrevoix <ambrevoix@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.example.org/norwelt/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries from dpkg-shlibdeps; Qt's platform plugins, a fixed-pitch
# font for the status view and Qt's own French texts are no libraries it links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
