# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# A test fixture that installs the npm packages of tests/web (puppeteer-core, he) at the versions
# of its package-lock.json into the build folder, without a browser download: the tests drive
# Debian's chromium. Tests that need it set FIXTURES_REQUIRED to the name and NODE_PATH to
# ENTIFORM_NODE_MODULES.
function(entiform_add_npm_fixture name)
    find_program(ENTIFORM_NPM npm REQUIRED)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/npm)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package.json ${dir}/package.json COPYONLY)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package-lock.json ${dir}/package-lock.json
        COPYONLY)
    add_test(NAME ${name} COMMAND ${ENTIFORM_NPM} ci --no-audit --no-fund --prefix ${dir})
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} LABELS web TIMEOUT 300
        ENVIRONMENT PUPPETEER_SKIP_DOWNLOAD=1)
    set(ENTIFORM_NODE_MODULES ${dir}/node_modules PARENT_SCOPE)
endfunction()
