# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Generated parts of the AppStream metainfo (entiform.metainfo.xml.in):
#   ENTIFORM_METAINFO_RELEASES     one <release> for each release of the CHANGELOG
#   ENTIFORM_METAINFO_SCREENSHOTS  one <screenshot> for each docs/screenshot-*.png picture of
#                                  the README, at the home page, its alt text as caption
# Needs ENTIFORM_RELEASES (ReleaseNotes.cmake) and ENTIFORM_HOMEPAGE_URL.
set(ENTIFORM_METAINFO_RELEASES)
set(_releases ${ENTIFORM_RELEASES})
while(_releases)
    list(POP_FRONT _releases _version _date)
    string(APPEND ENTIFORM_METAINFO_RELEASES
        "\n    <release version=\"${_version}\" date=\"${_date}\"/>")
endwhile()

function(_entiform_xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Width and height of a PNG picture from its IHDR chunk.
function(_entiform_png_size file width height)
    file(READ "${file}" _hex OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${_hex}" 0 8 _w)
    string(SUBSTRING "${_hex}" 8 8 _h)
    math(EXPR _w "0x${_w}")
    math(EXPR _h "0x${_h}")
    set(${width} ${_w} PARENT_SCOPE)
    set(${height} ${_h} PARENT_SCOPE)
endfunction()

set(_readme "${PROJECT_SOURCE_DIR}/README.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_readme}")
set(_picture "!\\[([^]]*)\\]\\((docs/screenshot-[A-Za-z0-9_-]+\\.png)\\)")
file(STRINGS "${_readme}" _pictures REGEX "${_picture}")
string(REGEX REPLACE "/+$" "" _site "${ENTIFORM_HOMEPAGE_URL}")
set(ENTIFORM_METAINFO_SCREENSHOTS)
set(_kind " type=\"default\"")
foreach(_line IN LISTS _pictures)
    string(REGEX REPLACE ".*${_picture}.*" "\\1" _caption "${_line}")
    string(REGEX REPLACE ".*${_picture}.*" "\\2" _path "${_line}")
    _entiform_xml_escape(_caption "${_caption}")
    _entiform_png_size("${PROJECT_SOURCE_DIR}/${_path}" _width _height)
    string(APPEND ENTIFORM_METAINFO_SCREENSHOTS
        "\n    <screenshot${_kind}>"
        "\n      <caption>${_caption}</caption>"
        "\n      <image type=\"source\" width=\"${_width}\" height=\"${_height}\">"
        "${_site}/${_path}</image>"
        "\n    </screenshot>")
    set(_kind)
endforeach()
