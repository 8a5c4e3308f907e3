# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# How a test is registered: each test program is a target named after its file
# (TextBoxTest.cpp -> TextBoxTest), and each ctest name starts with the folder below tests/ that
# holds it, so that `ctest -R '^platform\.'` runs the tests of tests/platform.

# The folder below tests/ of the current CMakeLists.txt, e.g. frmMain for tests/frmMain/preview.
function(entiform_test_folder out)
    file(RELATIVE_PATH relative ${ENTIFORM_TESTS_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" folder "${relative}")
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

# entiform_test_language(<locale> <test>...): the tests run on a desktop whose language is the
# locale's (LANG), whatever the caller's LANGUAGE, LC_ALL and LC_MESSAGES say (a later call wins).
# The window tests give ja_JP.UTF-8 or en_US.UTF-8: the window follows the desktop's language.
function(entiform_test_language locale)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "LANG=set:${locale}" "LANGUAGE=unset:" "LC_ALL=unset:" "LC_MESSAGES=unset:")
endfunction()

# A test that runs on a desktop of its own (Xvfb with a window manager, xcb platform): what a
# user sees of the window, which the offscreen platform cannot show.
set(ENTIFORM_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ENTIFORM_DESKTOP_SESSION ${CMAKE_CURRENT_LIST_DIR}/support/desktop-session.sh)
function(entiform_add_desktop_test name)
    add_test(NAME ${name} COMMAND ${ENTIFORM_DESKTOP_SESSION} ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS desktop TIMEOUT 300)
    if(ENTIFORM_SANITIZE)
        # The X server's OpenGL driver is unloaded before the leak check, which then cannot
        # follow a fast-unwound stack through it to the third-party library it suppresses.
        set_property(TEST ${name} APPEND PROPERTY
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    endif()
endfunction()

# entiform_add_qt_test(<Name>Test.cpp [SOURCES ...] LIBRARIES ... [TIMEOUT seconds]
#                      [DESKTOP] [ACCESSIBILITY] [HIGH_DPI] [LANGUAGE locale])
# A QtTest program <Name>Test from the file (and SOURCES), linked with Qt6::Test and LIBRARIES,
# registered as <folder>.<Name>Test on the offscreen platform. DESKTOP adds
# <folder>.<Name>Test.Desktop, the same program on a desktop of its own (label desktop);
# ACCESSIBILITY adds <folder>.<Name>Test.Accessibility, there with the assistive-technology bus;
# HIGH_DPI adds <folder>.<Name>Test.HighDpi, offscreen at twice the pixels (QT_SCALE_FACTOR=2).
# TIMEOUT applies to the offscreen runs (the desktop runs have 300 s). LANGUAGE: every run in
# that desktop language (entiform_test_language).
function(entiform_add_qt_test file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DESKTOP;ACCESSIBILITY;HIGH_DPI" "TIMEOUT;LANGUAGE"
        "SOURCES;LIBRARIES")
    get_filename_component(target ${file} NAME_WE)
    entiform_test_folder(folder)
    set(name ${folder}.${target})
    add_executable(${target} ${file} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(arg_HIGH_DPI)
        add_test(NAME ${name}.HighDpi COMMAND ${target})
        set_tests_properties(${name}.HighDpi PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
    endif()
    if(arg_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
        if(arg_HIGH_DPI)
            set_tests_properties(${name}.HighDpi PROPERTIES TIMEOUT ${arg_TIMEOUT})
        endif()
    endif()
    if(arg_DESKTOP)
        entiform_add_desktop_test(${name}.Desktop $<TARGET_FILE:${target}>)
    endif()
    if(arg_ACCESSIBILITY)
        entiform_add_desktop_test(${name}.Accessibility --accessibility $<TARGET_FILE:${target}>)
    endif()
    if(arg_LANGUAGE)
        foreach(variant "" .HighDpi .Desktop .Accessibility)
            if(TEST ${name}${variant})
                entiform_test_language(${arg_LANGUAGE} ${name}${variant})
            endif()
        endforeach()
    endif()
endfunction()

# entiform_add_gtest(<Name>Test.cpp [SOURCES ...] LIBRARIES ... [OFFSCREEN])
# A GoogleTest program <Name>Test from the file (and SOURCES), linked with LIBRARIES (one of
# them gives main: GTest::gtest_main, or entiform_gtest_gui_main for tests that need a
# QGuiApplication); each of its tests registered as <folder>.<Suite>.<Test> (parameterised ones
# as <folder>.<Instance>/<Suite>.<Test>/<case name or index>, without the printed parameter,
# which would hold addresses and so change from build to build). OFFSCREEN runs them on the
# offscreen platform.
function(entiform_add_gtest file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN" "" "SOURCES;LIBRARIES")
    get_filename_component(target ${file} NAME_WE)
    entiform_test_folder(folder)
    add_executable(${target} ${file} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
    set(properties)
    if(arg_OFFSCREEN)
        set(properties PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    gtest_discover_tests(${target} TEST_PREFIX ${folder}. NO_PRETTY_VALUES NO_PRETTY_TYPES
        DISCOVERY_TIMEOUT 30 ${properties})
endfunction()
