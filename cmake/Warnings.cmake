# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Warnings for our own targets only, never for code of others: every target of ours links
# entiform_warnings (entiform_use_warnings below does it for a whole tree). ENTIFORM_WERROR
# turns them into errors: the README's test command sets it, so they stay at zero, while a
# packager's build of a release with a newer compiler is not broken by a new warning.
add_library(entiform_warnings INTERFACE)
target_compile_options(entiform_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${ENTIFORM_WERROR}>:-Werror>)

# Links entiform_warnings into every target built in dir and the folders below it.
function(entiform_use_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
            target_link_libraries(${target} PRIVATE entiform_warnings)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        entiform_use_warnings(${folder})
    endforeach()
endfunction()
