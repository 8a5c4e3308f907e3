# Debian package of the installed layout (cmake/Install.cmake): cpack -G DEB in the build folder.
set(ENTIFORM_PACKAGE_MAINTAINER "Entiform <entiform@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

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
    "transparent PNG picture. The window interface is in Japanese."
    "The package also holds entiform-encode, the same encoder on the command line.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "\n" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME "entiform")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ENTIFORM_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# dpkg-shlibdeps (dpkg-dev) works out the packages of the linked libraries; CPack needs `file`
# for it too. Without them, Debian 12's names of those packages are listed here.
find_program(ENTIFORM_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ENTIFORM_FILE file)
set(_entiform_depends)
if(ENTIFORM_DPKG_SHLIBDEPS AND ENTIFORM_FILE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    list(APPEND _entiform_depends "libc6" "libstdc++6" "libgcc-s1")
    if(TARGET entiform)
        list(APPEND _entiform_depends "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)"
            "libqt6widgets6 (>= 6.4)" "libqt6network6 (>= 6.4)" "libqt6webenginecore6 (>= 6.4)"
            "libqt6webenginewidgets6 (>= 6.4)" "libqt6webenginecore6-bin")
    endif()
endif()
if(TARGET entiform)
    # Needed at run time without being linked: a Japanese font for the captions (the engine's
    # helper process, libqt6webenginecore6-bin, comes with the engine's library). Recommended:
    # Wayland's platform plugin (X11's comes with libqt6gui6) and xdg-open, through which the
    # Help menu opens files and addresses.
    list(APPEND _entiform_depends "fonts-ipafont-gothic | fonts-noto-cjk")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
    # Input of Japanese through Fcitx 5 (IBus's module comes with libqt6gui6).
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
endif()
list(JOIN _entiform_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
