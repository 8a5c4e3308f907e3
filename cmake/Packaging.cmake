# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Debian package of the installed layout (cmake/Install.cmake): cpack -G DEB in the build folder.
# The maintainer and the home page come from cmake/Contacts.cmake.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "entiform")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ミルテア")
set(CPACK_PACKAGE_CONTACT "${ENTIFORM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn text into HTML numeric character references")
# The long description, one line each (dpkg shows it as it stands).
set(CPACK_PACKAGE_DESCRIPTION
    "Entiform turns every character of a text into an HTML numeric character"
    "reference, decimal or hexadecimal, so that a web page shows the text while its"
    "source holds nothing readable: an e-mail address that address harvesters"
    "cannot read, a name, a line of Japanese. It wraps the result into links and"
    "mail links, shows encoded text in an offline preview and saves the text as a"
    "transparent PNG picture. The window speaks English, or Japanese on a Japanese"
    "desktop."
    "The package also holds entiform-encode, the same encoder on the command line,"
    "entiform-protect, which encodes every e-mail address of the HTML pages of a"
    "site and leaves everything else of them as it was, and entiform.html, the"
    "same encoder as one web page that works offline in any browser.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "\n" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

set(CPACK_DEBIAN_PACKAGE_NAME "entiform")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ENTIFORM_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Set at cpack time by CPackProjectConfig.cmake:
# - the packages of the linked libraries, worked out by dpkg-shlibdeps (dpkg-dev) on the built
#   binaries (CPack's own run of it would also add ldconfig calls in postinst and postrm, for
#   the preview module under /usr/lib; the package has no library to register, so it has no
#   maintainer scripts). Without it, Debian 12's names of those packages are listed here.
# - the time stamps of the package's archives: the date of the newest CHANGELOG entry, as
#   dpkg-buildpackage does, unless SOURCE_DATE_EPOCH is set; so a package built again from the
#   same sources is the same file.
find_program(ENTIFORM_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ENTIFORM_DPKG_PARSECHANGELOG dpkg-parsechangelog)
set(ENTIFORM_RELEASE_EPOCH)
if(ENTIFORM_DPKG_PARSECHANGELOG)
    execute_process(COMMAND "${ENTIFORM_DPKG_PARSECHANGELOG}" -l "${ENTIFORM_CHANGELOG}"
        -S Timestamp
        OUTPUT_VARIABLE ENTIFORM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _entiform_status ERROR_QUIET)
    if(NOT _entiform_status EQUAL 0)
        set(ENTIFORM_RELEASE_EPOCH)
    endif()
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(_entiform_depends)
set(_entiform_linked "$<TARGET_FILE:entiform-encode>;$<TARGET_FILE:entiform-protect>")
if(TARGET entiform)
    string(APPEND _entiform_linked
        ";$<TARGET_FILE:entiform>;$<TARGET_FILE:entiform_preview_module>")
endif()
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake")
file(CONFIGURE OUTPUT "${CPACK_PROJECT_CONFIG_FILE}.in" @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "@ENTIFORM_RELEASE_EPOCH@" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "@ENTIFORM_RELEASE_EPOCH@")
endif()
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT "@ENTIFORM_DPKG_SHLIBDEPS@" STREQUAL "")
    set(_dir "@PROJECT_BINARY_DIR@/packaging/shlibdeps")
    file(MAKE_DIRECTORY "${_dir}/debian")
    file(TOUCH "${_dir}/debian/control")
    execute_process(COMMAND "@ENTIFORM_DPKG_SHLIBDEPS@" -O @_entiform_linked@
        WORKING_DIRECTORY "${_dir}"
        RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _errors)
    if(NOT _status EQUAL 0 OR NOT _output MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps failed: ${_errors}")
    endif()
    if(CPACK_DEBIAN_PACKAGE_DEPENDS)
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
    else()
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
    endif()
endif()
]])
file(GENERATE OUTPUT "${CPACK_PROJECT_CONFIG_FILE}" INPUT "${CPACK_PROJECT_CONFIG_FILE}.in")
if(NOT ENTIFORM_DPKG_SHLIBDEPS)
    list(APPEND _entiform_depends "libc6" "libstdc++6" "libgcc-s1" "libgumbo1")
    if(TARGET entiform)
        list(APPEND _entiform_depends "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)"
            "libqt6widgets6 (>= 6.4)" "libqt6network6 (>= 6.4)" "libqt6webenginecore6 (>= 6.4)"
            "libqt6webenginewidgets6 (>= 6.4)" "libqt6webenginecore6-bin")
    endif()
endif()
if(TARGET entiform)
    # Needed at run time without being linked: a Japanese font for the captions (the engine's
    # helper process, libqt6webenginecore6-bin, comes with the engine's library). Recommended:
    # Wayland's platform plugin (X11's comes with libqt6gui6), xdg-open, through which the
    # Help menu opens files and addresses, and Qt's translations.
    list(APPEND _entiform_depends "fonts-ipafont-gothic | fonts-noto-cjk")
    # Qt's own Japanese texts (its dialogs and buttons), which come otherwise only through a
    # Recommends of libqt6core6 and so not at all with --no-install-recommends.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, qt6-translations-l10n")
    # Input of Japanese through Fcitx 5 (IBus's module comes with libqt6gui6).
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
endif()
list(JOIN _entiform_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
