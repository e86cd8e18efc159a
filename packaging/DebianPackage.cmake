# The Debian package, built by CPack from what the install rules install
# (scripts/package). Its version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TW_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${CMAKE_PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarvel)
set(CPACK_PACKAGE_CONTACT ${TW_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Strips both programs (see their install rule).
set(CPACK_STRIP_FILES ON)
# Directories as Debian has them, whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decode the raw bytes of a card read (Wiegand, magnetic)")
set(CPACK_PACKAGE_DESCRIPTION [=[
TarvelWiegand is a small desktop tool for service technicians, in French.
The seven bytes of one card read are typed in decimal and decoded while
they are typed: either as a Wiegand frame from a proximity reader (system
code and card number, with the boundary between them moved bit by bit) or
as magnetic-stripe track data. A diagnostic panel shows each byte in binary.

The package also holds twdecode, which decodes the same reads from a
terminal or a script.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ...and what they load without linking it: Qt's X11 platform plugin (only a
# recommendation of libqt6gui6, but the window cannot open without it), Qt's
# French catalogue for the standard texts, and the font the layout is
# measured in.
# libssl3: twdecode opens libcrypto.so.3 itself for the OSDP secure channel,
# so the library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2, libssl3")
# xdg-open, which the browser page's menu entry runs: without it the entry
# would do nothing at all when chosen, with no message to say why.
if(TW_WEB_PAGE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", xdg-utils")
    string(APPEND CPACK_PACKAGE_DESCRIPTION "\n\nA browser page, with a menu entry of its own, "
        "gives twdecode's answers\nwithout a network, on the computer or copied to a phone.")
endif()

include(CPack)
