# `cpack -G DEB` in a release build folder makes the Debian package
# nimbrela_<version>_<arch>.deb. Its dependencies on libraries come from the
# shared libraries the binaries link (dpkg-shlibdeps, from dpkg-dev), so no
# hand-kept list can drift. Installing it grants no capability.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbrela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Nimbrela developers")
set(CPACK_PACKAGE_CONTACT "The Nimbrela developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wi-Fi survey tool for the Linux desktop")
# The long description; CPack puts the summary line before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Nimbrela asks the kernel which access-point radios the wireless adapter
hears, decodes every entry and its information elements, and shows them in
a refreshed table with filters, grouping and diagnosis, with a monitor of
chosen access points, a channel-occupancy chart, a diagnostic report and a
roaming test. Its windows speak Japanese; its commands print scans, reports
and the connection without a window, for scripts and surveys over SSH.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
if(NIMBRELA_GUI)
  # Loaded, not linked, so dpkg-shlibdeps cannot see them: Qt's platform
  # plugins open the windows, and a Japanese font draws their texts.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, ieee-data")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ieee-data")
endif()
# nmcli for the maintenance commands, setcap to allow scans on request.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "network-manager, libcap2-bin")
include(CPack)
