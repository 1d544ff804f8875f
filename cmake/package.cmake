# The Debian package, made by scripts/package with CPack from what cmake/install.cmake installs.
# Its dependencies are read off the binaries (dpkg-shlibdeps); the CAPI library is only
# recommended, since the programs load it at run time and work without it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ndiscfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed 6e524fa0 maintainers <maintainers@users.noreply.c-seed-6e524fa0.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the configuration file of the ZELMAR/NDIS ISDN driver")
set(CPACK_PACKAGE_DESCRIPTION
  "The ZELMAR/NDIS ISDN network driver takes its settings from one plain-text
file, NDIS.CFG. This desktop editor loads that file, reports every problem in
it, and maintains the communication partners, connection profiles and local
system settings through dialogs that check every entry. It checks the whole
configuration before saving, writes it in the driver's fixed layout, and
offers a restart after the driver's file was saved.
.
The package also holds ndiscfg-cli, which checks and formats the same files
from scripts exactly as the editor reads and writes them.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NDISCFG_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs are laid out for a font of Liberation Sans' proportions; wider ones crowd captions.
# The Wayland platform plugin lets the editor run natively on a Wayland desktop; without it, it
# runs through XWayland. shared-mime-info knows the driver's file by the type the package adds.
# pkexec starts the helper that saves the driver's file as root for an ordinary user; without it
# the editor saves what the user may write and says why not the rest.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libcapi20-3, fonts-liberation2, qt6-wayland, qt6-translations-l10n, shared-mime-info, pkexec")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
