# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# The core's GoogleTests, built natively here and as WebAssembly by the web build.
set(entiform_conversion_test_sources
    EncodeReferencesTest.cpp
    EncodeReferencesModelTest.cpp
    StreamingDecoderTest.cpp
    StreamingEncoderTest.cpp
    Utf8Test.cpp
    Utf8TextTest.cpp
    WrapEncodedTest.cpp
)
list(TRANSFORM entiform_conversion_test_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
