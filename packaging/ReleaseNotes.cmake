# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# The releases of CHANGELOG at the top of the sources, kept in Debian's changelog format (the
# package ships it as its changelog): newest first, each entry
#   entiform (VERSION) DISTRIBUTION; urgency=...   ...   " -- NAME <ADDRESS>  DAY, DD MON YYYY ..."
# Sets
#   ENTIFORM_CHANGELOG      the file
#   ENTIFORM_RELEASES       VERSION;YYYY-MM-DD pairs, newest first
#   ENTIFORM_RELEASE_DATE   the date of this version (the man pages' date)
# The newest entry must be the project's version: a version bump needs its entry.
set(ENTIFORM_CHANGELOG "${PROJECT_SOURCE_DIR}/CHANGELOG")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ENTIFORM_CHANGELOG}")

set(_heading "^entiform \\(([^)]+)\\) [^;]+; urgency=")
set(_trailer "^ -- [^<]+<[^>]+>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS "${ENTIFORM_CHANGELOG}" _lines REGEX "(${_heading})|(${_trailer})")
set(ENTIFORM_RELEASES)
set(_version)
foreach(_line IN LISTS _lines)
    if(_line MATCHES "${_heading}")
        if(_version)
            message(FATAL_ERROR "${ENTIFORM_CHANGELOG}: entry ${_version} has no trailer line")
        endif()
        set(_version "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "${_trailer}" AND _version)
        list(FIND _months "${CMAKE_MATCH_2}" _month)
        if(_month LESS 0)
            message(FATAL_ERROR "${ENTIFORM_CHANGELOG}: no month ${CMAKE_MATCH_2}")
        endif()
        math(EXPR _month "${_month} + 1" OUTPUT_FORMAT DECIMAL)
        set(_day "${CMAKE_MATCH_1}")
        foreach(_part _month _day)
            string(LENGTH "${${_part}}" _length)
            if(_length EQUAL 1)
                set(${_part} "0${${_part}}")
            endif()
        endforeach()
        list(APPEND ENTIFORM_RELEASES "${_version}" "${CMAKE_MATCH_3}-${_month}-${_day}")
        set(_version)
    endif()
endforeach()

list(LENGTH ENTIFORM_RELEASES _count)
if(_count EQUAL 0 OR _version)
    message(FATAL_ERROR "${ENTIFORM_CHANGELOG}: not a changelog of complete entries")
endif()
list(GET ENTIFORM_RELEASES 0 _newest)
list(GET ENTIFORM_RELEASES 1 ENTIFORM_RELEASE_DATE)
if(NOT _newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${ENTIFORM_CHANGELOG}: the newest entry is ${_newest}, "
        "not the project's version ${PROJECT_VERSION}")
endif()
