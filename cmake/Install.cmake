# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Installed layout (GNUInstallDirs):
#   <prefix>/lib/entiform/entiform            the window's executable: its program folder
#   <prefix>/lib/entiform/entiform_preview_module.so   the preview, loaded on first use
#   <prefix>/lib/entiform/ReadMe.txt          the read-me that Help opens (ReadMe.en.txt in
#                                             English)
#   <prefix>/lib/entiform/per-user-settings   marker: settings go to the per-user folder
#   <prefix>/bin/entiform                     relative link to the executable above
#   <prefix>/bin/entiform-encode              the command-line encoder
#   <prefix>/bin/entiform-protect             the addresses of HTML pages encoded
#   <prefix>/share/man/man1/                  entiform.1.gz, entiform-encode.1.gz,
#                                             entiform-protect.1.gz
#   <prefix>/share/man/ja/man1/               the Japanese pages of packaging/ja/
#   <prefix>/share/doc/entiform/              copyright (machine-readable), changelog.gz
#   <prefix>/share/lintian/overrides/entiform the package's lintian overrides, with reasons
#   <prefix>/share/applications/entiform.desktop
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/icons/hicolor/<size>/apps/entiform.{png,svg}
#   <prefix>/share/entiform/entiform.html     the web page, when ENTIFORM_WEB_PAGE names one
# Three components, a package each (cmake/Packaging.cmake): tools (the commands, their man pages
# and completions), web (the page) and window (everything else); each package has its own
# copyright and changelog in share/doc/<package>.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/ReleaseNotes.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/MetainfoParts.cmake)

set(ENTIFORM_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# Bash completions go where the system's bash-completion loads them on demand: its pkg-config
# completionsdir, taken relative to its prefix so that --prefix and DESTDIR still apply.
set(_entiform_completions "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_get_variable(_entiform_dir bash-completion completionsdir)
    pkg_get_variable(_entiform_prefix bash-completion prefix)
    if(_entiform_dir AND _entiform_prefix AND _entiform_dir MATCHES "^${_entiform_prefix}/(.+)$")
        set(_entiform_completions "${CMAKE_MATCH_1}")
    endif()
endif()
set(ENTIFORM_INSTALL_COMPLETIONSDIR "${_entiform_completions}" CACHE STRING
    "Folder of the bash completions, relative to the install prefix")

set(_entiform_pkg "${PROJECT_SOURCE_DIR}/packaging")
set(_entiform_gen "${PROJECT_BINARY_DIR}/packaging")

# Man pages, gzipped when gzip is there (-n: no name or time stamp, so builds are reproducible).
# English pages in packaging/, each language's in packaging/<language>/ (man/<language>/man1).
find_program(ENTIFORM_GZIP gzip)

# <file> of the build folder, gzipped when gzip is there; the file to install in <out>.
function(entiform_gzip file out)
    if(ENTIFORM_GZIP)
        get_filename_component(_dir "${file}" DIRECTORY)
        get_filename_component(_name "${file}" NAME)
        add_custom_command(OUTPUT "${file}.gz"
            COMMAND "${ENTIFORM_GZIP}" -9 -n -f -k "${_name}"
            DEPENDS "${file}"
            WORKING_DIRECTORY "${_dir}"
            VERBATIM)
        set(${out} "${file}.gz" PARENT_SCOPE)
    else()
        set(${out} "${file}" PARENT_SCOPE)
    endif()
endfunction()

# packaging/<page>.in configured into the build folder and gzipped; the file in <out>.
function(entiform_configure_manpage page out)
    configure_file("${_entiform_pkg}/${page}.in" "${_entiform_gen}/${page}" @ONLY)
    entiform_gzip("${_entiform_gen}/${page}" _file)
    set(${out} "${_file}" PARENT_SCOPE)
endfunction()

# The component of a man page: the window's is the window's, the commands' are the tools'.
function(entiform_page_component page out)
    if(page STREQUAL "entiform.1")
        set(${out} window PARENT_SCOPE)
    else()
        set(${out} tools PARENT_SCOPE)
    endif()
endfunction()

set(_entiform_manpages entiform-encode.1 entiform-protect.1)
if(TARGET entiform)
    list(APPEND _entiform_manpages entiform.1)
endif()
file(GLOB _entiform_translated RELATIVE "${_entiform_pkg}" CONFIGURE_DEPENDS
    "${_entiform_pkg}/*/*.1.in")
set(_entiform_docfiles)
foreach(_in IN LISTS _entiform_translated)
    string(REGEX REPLACE "\\.in$" "" _page "${_in}")
    get_filename_component(_name "${_page}" NAME)
    get_filename_component(_language "${_page}" DIRECTORY)
    if(NOT _name IN_LIST _entiform_manpages)
        continue()
    endif()
    entiform_configure_manpage("${_page}" _file)
    list(APPEND _entiform_docfiles "${_file}")
    entiform_page_component("${_name}" _component)
    install(FILES "${_file}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${_language}/man1"
        COMPONENT ${_component})
endforeach()
foreach(_page IN LISTS _entiform_manpages)
    entiform_configure_manpage("${_page}" _file)
    list(APPEND _entiform_docfiles "${_file}")
    entiform_page_component("${_page}" _component)
    install(FILES "${_file}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${_component})
endforeach()

# The licence in the machine-readable copyright format, its text taken from LICENSE.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
if(NOT _licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the licence text")
endif()
set(ENTIFORM_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" ENTIFORM_LICENCE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " ENTIFORM_LICENCE_TEXT " ${ENTIFORM_LICENCE_TEXT}")
configure_file("${_entiform_pkg}/copyright.in" "${_entiform_gen}/copyright" @ONLY)
# The changelog of the releases, as Debian keeps it beside the copyright.
configure_file("${ENTIFORM_CHANGELOG}" "${_entiform_gen}/doc/changelog" COPYONLY)
entiform_gzip("${_entiform_gen}/doc/changelog" _entiform_changelog)
list(APPEND _entiform_docfiles "${_entiform_changelog}")
add_custom_target(entiform_docs ALL DEPENDS ${_entiform_docfiles})
set(ENTIFORM_COMPONENT_PACKAGES tools entiform-tools window entiform)
if(ENTIFORM_WEB_PAGE)
    list(APPEND ENTIFORM_COMPONENT_PACKAGES web entiform-web)
endif()
set(_entiform_list ${ENTIFORM_COMPONENT_PACKAGES})
while(_entiform_list)
    list(POP_FRONT _entiform_list _component _package)
    if(_component STREQUAL window AND NOT TARGET entiform)
        continue()
    endif()
    install(FILES "${_entiform_gen}/copyright" "${_entiform_changelog}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${_package}" COMPONENT ${_component})
endwhile()

install(TARGETS entiform-encode entiform-protect RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT tools)
foreach(_command IN ITEMS entiform-encode entiform-protect)
    install(FILES "${_entiform_pkg}/completions/${_command}"
        DESTINATION "${ENTIFORM_INSTALL_COMPLETIONSDIR}" COMPONENT tools)
endforeach()

# The one-file web page, made by a web build of its own (emcmake, ENTIFORM_BUILD_WEB).
if(ENTIFORM_WEB_PAGE)
    install(FILES "${ENTIFORM_WEB_PAGE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/entiform"
        RENAME entiform.html COMPONENT web)
endif()

if(TARGET entiform)
    install(FILES "${_entiform_pkg}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME entiform
        COMPONENT window)
    install(TARGETS entiform RUNTIME DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}" COMPONENT window)
    # The preview's module, which the window loads from its program folder on first use.
    if(TARGET entiform_preview_module)
        install(TARGETS entiform_preview_module
            LIBRARY DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}" COMPONENT window
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    install(FILES "${_entiform_pkg}/ReadMe.txt" "${_entiform_pkg}/ReadMe.en.txt"
        "${_entiform_pkg}/per-user-settings"
        DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}" COMPONENT window)

    # bin/entiform -> ../lib/entiform/entiform, worked out at install time against the prefix
    # in use, so it stays right for --prefix, DESTDIR and CPack's staging tree.
    file(CONFIGURE OUTPUT "${_entiform_gen}/InstallLink.cmake" @ONLY CONTENT [[
set(_bindir "@CMAKE_INSTALL_BINDIR@")
set(_progdir "@ENTIFORM_INSTALL_PROGRAMDIR@")
foreach(_dir _bindir _progdir)
    if(NOT IS_ABSOLUTE "${${_dir}}")
        set(${_dir} "${CMAKE_INSTALL_PREFIX}/${${_dir}}")
    endif()
endforeach()
file(RELATIVE_PATH _target "${_bindir}" "${_progdir}/entiform")
set(_link "$ENV{DESTDIR}${_bindir}/entiform")
message(STATUS "Installing: ${_link} -> ${_target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${_bindir}")
file(CREATE_LINK "${_target}" "${_link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_link}")
]])
    install(SCRIPT "${_entiform_gen}/InstallLink.cmake" COMPONENT window)

    install(FILES "${_entiform_pkg}/entiform.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT window)
    configure_file("${_entiform_pkg}/entiform.metainfo.xml.in"
        "${_entiform_gen}/${ENTIFORM_APPSTREAM_ID}.metainfo.xml" @ONLY)
    install(FILES "${_entiform_gen}/${ENTIFORM_APPSTREAM_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT window)

    # The program's icon, drawn by the window's sources.
    set(_entiform_icons "${PROJECT_SOURCE_DIR}/src/frmMain/icons")
    foreach(_size IN LISTS ENTIFORM_ICON_SIZES)
        install(FILES "${_entiform_icons}/entiform-${_size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
            RENAME entiform.png COMPONENT window)
    endforeach()
    install(FILES "${_entiform_icons}/entiform.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT window)

    # The read-mes beside the built executable too, so Help finds them in the build folder.
    get_target_property(_entiform_exe_dir entiform RUNTIME_OUTPUT_DIRECTORY)
    if(NOT _entiform_exe_dir)
        get_target_property(_entiform_exe_dir entiform BINARY_DIR)
    endif()
    set(_entiform_readmes)
    foreach(_readme ReadMe.txt ReadMe.en.txt)
        add_custom_command(OUTPUT "${_entiform_exe_dir}/${_readme}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${_entiform_pkg}/${_readme}"
                "${_entiform_exe_dir}/${_readme}"
            DEPENDS "${_entiform_pkg}/${_readme}"
            VERBATIM)
        list(APPEND _entiform_readmes "${_entiform_exe_dir}/${_readme}")
    endforeach()
    add_custom_target(entiform_readme ALL DEPENDS ${_entiform_readmes})
    add_dependencies(entiform entiform_readme)
endif()

# A stripping install (cpack, cmake --install --strip) drops the compilers' .comment notes
# too, as Debian's own strip step does.
set(_entiform_binaries "${CMAKE_INSTALL_BINDIR}/entiform-encode"
    "${CMAKE_INSTALL_BINDIR}/entiform-protect")
if(TARGET entiform)
    list(APPEND _entiform_binaries "${ENTIFORM_INSTALL_PROGRAMDIR}/entiform")
endif()
if(TARGET entiform_preview_module)
    list(APPEND _entiform_binaries "${ENTIFORM_INSTALL_PROGRAMDIR}/entiform_preview_module.so")
endif()
if(CMAKE_OBJCOPY)
    file(CONFIGURE OUTPUT "${_entiform_gen}/StripComments.cmake" @ONLY CONTENT [[
if(CMAKE_INSTALL_DO_STRIP)
    foreach(_file IN ITEMS @_entiform_binaries@)
        if(NOT IS_ABSOLUTE "${_file}")
            set(_file "${CMAKE_INSTALL_PREFIX}/${_file}")
        endif()
        # A component's install holds only its own binaries.
        if(NOT EXISTS "$ENV{DESTDIR}${_file}")
            continue()
        endif()
        execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment
            "$ENV{DESTDIR}${_file}" RESULT_VARIABLE _status)
        if(NOT _status EQUAL 0)
            message(FATAL_ERROR "objcopy could not drop .comment of $ENV{DESTDIR}${_file}")
        endif()
    endforeach()
endif()
]])
    install(SCRIPT "${_entiform_gen}/StripComments.cmake" COMPONENT tools)
    if(TARGET entiform)
        install(SCRIPT "${_entiform_gen}/StripComments.cmake" COMPONENT window)
    endif()
endif()
