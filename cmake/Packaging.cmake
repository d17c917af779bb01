# `make package`: a Debian package of the ticker, its tools and its shipped data, installed under /usr.
# The sample news service is a development and test aid and stays out of the package.
# packaging/README.md says how the package is built and checked.
set(ZAVNEWS_MAINTAINER "The zavnews developers <developers@zavnews.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zavnews)
set(CPACK_PACKAGE_VENDOR "zavnews")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic and English news ticker docked at the screen edge")
# Debian wants description lines of at most 80 characters; CPack indents each line by one space.
set(CPACK_PACKAGE_DESCRIPTION "A narrow strip at the top or bottom of the screen in which news headlines,
advertisement pictures and small movies scroll. It reads the user's own RSS,
Atom and JSON feeds and a publisher's news service, and keeps showing cached
news when the network is down.")
set(CPACK_PACKAGE_CONTACT "${ZAVNEWS_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; qt6-qpa-plugins holds the platform
# plugins that Qt's GUI library only recommends (on Debian 12 the X11 one ships with the GUI library
# itself); xdg-open opens the help page, articles and ads in the user's own programs; DejaVu draws
# the Arabic texts and Liberation stands in for the usual Windows font names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
# gsettings reads GNOME's reduced-motion and do-not-disturb settings; without it the ticker takes
# neither as asked for, so it is recommended rather than required (a GNOME desktop has it anyway).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin")

# The changelog's newest entry must be this version, signed by the maintainer the package names:
# a release that forgot either would ship a changelog that contradicts its own control file.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog _zavnews_changelog)
list(GET _zavnews_changelog 0 _zavnews_changelog_top)
if(NOT _zavnews_changelog_top MATCHES "^zavnews \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${_zavnews_changelog_top}', "
                      "not an entry for version ${PROJECT_VERSION}")
endif()
list(FILTER _zavnews_changelog INCLUDE REGEX "^ -- ")
list(GET _zavnews_changelog 0 _zavnews_changelog_signature)
string(FIND "${_zavnews_changelog_signature}" " -- ${ZAVNEWS_MAINTAINER}  " _zavnews_signed)
if(NOT _zavnews_signed EQUAL 0)
  message(FATAL_ERROR "the newest entry of packaging/changelog is not signed by ${ZAVNEWS_MAINTAINER}")
endif()

# Manual pages (which name the version) and the changelog are installed compressed, without a
# timestamp in the gzip header, so two builds of one source give the same package.
find_program(ZAVNEWS_GZIP gzip REQUIRED)
set(_zavnews_docs_dir ${CMAKE_BINARY_DIR}/packaging)
set(_zavnews_compressed)
# MODE: @ONLY fills in @PROJECT_VERSION@ and the like, COPYONLY takes the file as it is.
function(zavnews_compress source target mode)
  set(_plain ${_zavnews_docs_dir}/${target})
  configure_file(${source} ${_plain}.in ${mode})
  add_custom_command(OUTPUT ${_plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${_plain}.in ${_plain}
    COMMAND ${ZAVNEWS_GZIP} -9nf ${_plain}
    DEPENDS ${_plain}.in
    VERBATIM)
  set(_zavnews_compressed ${_zavnews_compressed} ${_plain}.gz PARENT_SCOPE)
endfunction()

foreach(_page zavnews zavnews-crypt zavnews-inspect)
  zavnews_compress(${PROJECT_SOURCE_DIR}/packaging/man/${_page}.1 man/${_page}.1 @ONLY)
  install(FILES ${_zavnews_docs_dir}/man/${_page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# A package built from its own project's tree is a native Debian package: its one changelog is
# changelog.gz.
zavnews_compress(${PROJECT_SOURCE_DIR}/packaging/changelog doc/changelog COPYONLY)
install(FILES ${_zavnews_docs_dir}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zavnews)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zavnews)
add_custom_target(zavnews_package_docs ALL DEPENDS ${_zavnews_compressed})

include(CPack)
