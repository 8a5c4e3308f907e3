# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Debian package of the installed layout (cmake/Install.cmake): cpack -G DEB in the build folder.
# The maintainer and the home page come from cmake/Contacts.cmake.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "entiform")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ミルテア")
set(CPACK_PACKAGE_CONTACT "${ENTIFORM_PACKAGE_MAINTAINER}")
# The packages' descriptions, their summary first, one line each (dpkg shows them as they
# stand), the same as debian/control's: what all three share, then each one's own. No common
# summary (CPACK_PACKAGE_DESCRIPTION_SUMMARY), which CPack would put before each.
set(_entiform_summary "turn text into HTML numeric character references")
set(_entiform_about
    "Entiform turns every character of a text into an HTML numeric character"
    "reference, decimal or hexadecimal, so that a web page shows the text while its"
    "source holds nothing readable: an e-mail address that address harvesters")
set(_entiform_window_about ${_entiform_about}
    "cannot read, a name, a line of Japanese. It wraps the result into links and"
    "mail links, shows encoded text in an offline preview and saves the text as a"
    "transparent PNG picture. The window speaks English, or Japanese on a Japanese"
    "desktop."
    "The command-line tools come with it (entiform-tools), and the same encoder as"
    "one web page that works offline in any browser is entiform-web.")
set(_entiform_tools_about ${_entiform_about}
    "cannot read, a name, a line of Japanese."
    "This package holds the command-line tools, which need no desktop:"
    "entiform-encode, the encoder as a Unix filter, and entiform-protect, which"
    "encodes every e-mail address of the HTML pages of a site and leaves everything"
    "else of them as it was (also as a check for a site's CI).")
set(_entiform_web_about ${_entiform_about}
    "cannot read, a name, a line of Japanese."
    "This package holds entiform.html, the same encoder as one web page that works"
    "offline in any browser, from disk or from any static host.")
foreach(_component IN ITEMS window tools web)
    string(TOUPPER ${_component} _upper)
    list(JOIN _entiform_${_component}_about "\n" _about)
    set(_summary "${_entiform_summary}")
    if(_component STREQUAL tools)
        string(APPEND _summary " (command line)")
    elseif(_component STREQUAL web)
        string(APPEND _summary " (web page)")
    endif()
    set(CPACK_DEBIAN_${_upper}_DESCRIPTION "${_summary}\n${_about}")
endforeach()
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

# A package for each component of cmake/Install.cmake.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tools)
if(TARGET entiform)
    list(APPEND CPACK_COMPONENTS_ALL window)
endif()
if(ENTIFORM_WEB_PAGE)
    list(APPEND CPACK_COMPONENTS_ALL web)
endif()
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME "entiform-tools")
set(CPACK_DEBIAN_WEB_PACKAGE_NAME "entiform-web")
set(CPACK_DEBIAN_WEB_PACKAGE_ARCHITECTURE "all")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME "entiform")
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
# Each package's binaries, for dpkg-shlibdeps.
set(_entiform_tools_linked "$<TARGET_FILE:entiform-encode>;$<TARGET_FILE:entiform-protect>")
set(_entiform_window_linked)
if(TARGET entiform)
    set(_entiform_window_linked "$<TARGET_FILE:entiform>;$<TARGET_FILE:entiform_preview_module>")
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
    set(_tools_linked "@_entiform_tools_linked@")
    set(_window_linked "@_entiform_window_linked@")
    foreach(_component IN ITEMS tools window)
        set(_binaries ${_${_component}_linked})
        if(NOT _binaries)
            continue()
        endif()
        string(TOUPPER "${_component}" _component)
        execute_process(COMMAND "@ENTIFORM_DPKG_SHLIBDEPS@" -O ${_binaries}
            WORKING_DIRECTORY "${_dir}"
            RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _errors)
        if(NOT _status EQUAL 0 OR NOT _output MATCHES "shlibs:Depends=([^\n]+)")
            message(FATAL_ERROR "dpkg-shlibdeps failed: ${_errors}")
        endif()
        set(_depends CPACK_DEBIAN_${_component}_PACKAGE_DEPENDS)
        if(${_depends})
            set(${_depends} "${CMAKE_MATCH_1}, ${${_depends}}")
        else()
            set(${_depends} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endif()
]])
file(GENERATE OUTPUT "${CPACK_PROJECT_CONFIG_FILE}" INPUT "${CPACK_PROJECT_CONFIG_FILE}.in")
set(_entiform_tools_depends)
set(_entiform_window_depends "entiform-tools (= ${PROJECT_VERSION})")
if(NOT ENTIFORM_DPKG_SHLIBDEPS)
    list(APPEND _entiform_tools_depends "libc6" "libstdc++6" "libgcc-s1" "libgumbo1")
    list(APPEND _entiform_window_depends "libc6" "libstdc++6" "libgcc-s1"
        "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)" "libqt6widgets6 (>= 6.4)"
        "libqt6network6 (>= 6.4)" "libqt6webenginecore6 (>= 6.4)"
        "libqt6webenginewidgets6 (>= 6.4)" "libqt6webenginecore6-bin")
endif()
list(JOIN _entiform_tools_depends ", " CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS)
if(TARGET entiform)
    # Needed at run time without being linked: a Japanese font for the captions (the engine's
    # helper process, libqt6webenginecore6-bin, comes through its library). Recommended: Wayland's platform plugin (X11's comes with libqt6gui6),
    # xdg-open, through which the Help menu opens files and addresses, and Qt's translations.
    list(APPEND _entiform_window_depends "fonts-ipafont-gothic | fonts-noto-cjk")
    list(JOIN _entiform_window_depends ", " CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS)
    # Qt's own Japanese texts (its dialogs and buttons), which come otherwise only through a
    # Recommends of libqt6core6 and so not at all with --no-install-recommends.
    set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, qt6-translations-l10n")
    # Input of Japanese through Fcitx 5 (IBus's module comes with libqt6gui6); the page is
    # suggested only: the window does what it does, and a user of the window has no need of it.
    set(CPACK_DEBIAN_WINDOW_PACKAGE_SUGGESTS "entiform-web, fcitx5-frontend-qt6")
endif()

include(CPack)
