# Installed layout (GNUInstallDirs):
#   <prefix>/lib/entiform/entiform            the window's executable: its program folder
#   <prefix>/lib/entiform/entiform_preview_module.so   the preview, loaded on first use
#   <prefix>/lib/entiform/ReadMe.txt          the read-me that Help opens
#   <prefix>/lib/entiform/per-user-settings   marker: settings go to the per-user folder
#   <prefix>/bin/entiform                     relative link to the executable above
#   <prefix>/bin/entiform-encode              the command-line encoder
#   <prefix>/share/man/man1/                  entiform.1.gz, entiform-encode.1.gz
#   <prefix>/share/applications/entiform.desktop
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/icons/hicolor/<size>/apps/entiform.{png,svg}
include(GNUInstallDirs)

set(ENTIFORM_INSTALL_PROGRAMDIR "lib/entiform" CACHE STRING
    "Program folder of the window (executable and ReadMe.txt), relative to the install prefix")
set(ENTIFORM_APPSTREAM_ID "org.example.Entiform" CACHE STRING "AppStream component id")
set(ENTIFORM_RELEASE_DATE "2026-12-22")
set(ENTIFORM_ICON_SIZES 16 32 48 64 128 256)

set(_entiform_pkg "${PROJECT_SOURCE_DIR}/packaging")
set(_entiform_gen "${PROJECT_BINARY_DIR}/packaging")

# Man pages, gzipped when gzip is there (-n: no name or time stamp, so builds are reproducible).
find_program(ENTIFORM_GZIP gzip)
set(_entiform_manpages entiform-encode.1)
if(TARGET entiform)
    list(APPEND _entiform_manpages entiform.1)
endif()
set(_entiform_manfiles)
foreach(_page IN LISTS _entiform_manpages)
    configure_file("${_entiform_pkg}/${_page}.in" "${_entiform_gen}/${_page}" @ONLY)
    if(ENTIFORM_GZIP)
        add_custom_command(OUTPUT "${_entiform_gen}/${_page}.gz"
            COMMAND "${ENTIFORM_GZIP}" -9 -n -f -k "${_page}"
            DEPENDS "${_entiform_gen}/${_page}"
            WORKING_DIRECTORY "${_entiform_gen}"
            VERBATIM)
        list(APPEND _entiform_manfiles "${_entiform_gen}/${_page}.gz")
    else()
        list(APPEND _entiform_manfiles "${_entiform_gen}/${_page}")
    endif()
endforeach()
add_custom_target(entiform_manpages ALL DEPENDS ${_entiform_manfiles})
install(FILES ${_entiform_manfiles} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

install(TARGETS entiform-encode RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(TARGET entiform)
    install(TARGETS entiform RUNTIME DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}")
    # The preview's module, which the window loads from its program folder on first use.
    if(TARGET entiform_preview_module)
        install(TARGETS entiform_preview_module
            LIBRARY DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    install(FILES "${_entiform_pkg}/ReadMe.txt" "${_entiform_pkg}/per-user-settings"
        DESTINATION "${ENTIFORM_INSTALL_PROGRAMDIR}")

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
    install(SCRIPT "${_entiform_gen}/InstallLink.cmake")

    install(FILES "${_entiform_pkg}/entiform.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    configure_file("${_entiform_pkg}/entiform.metainfo.xml.in"
        "${_entiform_gen}/${ENTIFORM_APPSTREAM_ID}.metainfo.xml" @ONLY)
    install(FILES "${_entiform_gen}/${ENTIFORM_APPSTREAM_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    # The program's icon, drawn by the window's sources.
    set(_entiform_icons "${PROJECT_SOURCE_DIR}/src/frmMain/icons")
    foreach(_size IN LISTS ENTIFORM_ICON_SIZES)
        install(FILES "${_entiform_icons}/entiform-${_size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
            RENAME entiform.png)
    endforeach()
    install(FILES "${_entiform_icons}/entiform.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

    # ReadMe.txt beside the built executable too, so Help finds it in the build folder.
    get_target_property(_entiform_exe_dir entiform RUNTIME_OUTPUT_DIRECTORY)
    if(NOT _entiform_exe_dir)
        get_target_property(_entiform_exe_dir entiform BINARY_DIR)
    endif()
    add_custom_command(OUTPUT "${_entiform_exe_dir}/ReadMe.txt"
        COMMAND "${CMAKE_COMMAND}" -E copy "${_entiform_pkg}/ReadMe.txt"
            "${_entiform_exe_dir}/ReadMe.txt"
        DEPENDS "${_entiform_pkg}/ReadMe.txt"
        VERBATIM)
    add_custom_target(entiform_readme ALL DEPENDS "${_entiform_exe_dir}/ReadMe.txt")
    add_dependencies(entiform entiform_readme)
endif()
