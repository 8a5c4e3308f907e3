# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# The web build (configured with emcmake): the conversion core compiled to WebAssembly, the page
# around it, and their tests. Its SSE2 code paths become WebAssembly SIMD.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "ENTIFORM_BUILD_WEB needs emscripten: emcmake cmake -S . -B build/web -DENTIFORM_BUILD_WEB=ON")
endif()
find_program(ENTIFORM_NODE node REQUIRED)
add_compile_options(-msimd128 -msse2)

add_subdirectory(src/conversion)
add_subdirectory(web)
if(ENTIFORM_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/web)
endif()
if(ENTIFORM_BUILD_BENCH)
    add_subdirectory(bench/web)
endif()

entiform_use_warnings(${PROJECT_SOURCE_DIR})
