# `make package`: a Debian package of the ticker, its tools and its shipped data, installed under /usr.
# The sample news service is a development and test aid and stays out of the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zavnews)
set(CPACK_PACKAGE_VENDOR "zavnews")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic and English news ticker docked at the screen edge")
set(CPACK_PACKAGE_DESCRIPTION
    "A narrow strip at the top or bottom of the screen in which news headlines, advertisement pictures\n and small movies scroll; it keeps showing cached news when the network is down.")
set(CPACK_PACKAGE_CONTACT "zavnews developers <zavnews@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; Qt's X11 platform plugin, which Qt's GUI
# library only recommends, is needed to start at all; xdg-open opens the help page, articles
# and ads in the user's own programs; DejaVu draws the Arabic texts and Liberation stands in for
# the usual Windows font names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
# gsettings reads GNOME's reduced-motion and do-not-disturb settings; without it the ticker takes
# neither as asked for, so it is recommended rather than required (a GNOME desktop has it anyway).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin")
include(CPack)
