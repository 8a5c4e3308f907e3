# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Debian's build flags for the binaries of the package (what dpkg-buildflags gives with
# hardening=+all): fortified functions, stack protector, stack clash protection and control-flow
# protection where the compiler has them, PIE, read-only relocations bound at start, and no path
# of the build machine in the objects (sources and build folder map to ".").
if(ENTIFORM_HARDENING)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(
        -fstack-protector-strong
        -Wformat
        -Werror=format-security
        -Wdate-time
        "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>"
        # The build folder last: it may lie inside the sources, and the last match wins.
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    include(CheckCXXCompilerFlag)
    # -fcf-protection exists only for targets with CET (x86), so each is asked for.
    foreach(_flag IN ITEMS -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "ENTIFORM_HAS${_flag}" _var)
        check_cxx_compiler_flag(${_flag} ${_var})
        if(${_var})
            add_compile_options(${_flag})
        endif()
    endforeach()
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    # No run path of the build tree, not even a blanked one: installed files must not depend
    # on where they were built.
    set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
endif()
