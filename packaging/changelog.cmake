# quonstrel_read_changelog(MARKDOWN PACKAGE MAINTAINER)
# Reads CHANGELOG.md (a version is "## VERSION (YYYY-MM-DD)" followed by "- " items, their
# lines continued by two spaces) and sets, in the caller's scope:
#   QUONSTREL_CHANGELOG_VERSION   the newest version
#   QUONSTREL_DEBIAN_CHANGELOG    the same versions as a Debian change log, signed by MAINTAINER
#   QUONSTREL_APPSTREAM_RELEASES  one AppStream <release> element per version, newest first
# A line it cannot read, or a Debian line wider than 80 columns, stops the configuration with
# its line number.
function(quonstrel_read_changelog markdown package maintainer)
    file(READ ${markdown} text)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    # Sakamoto's day-of-week offsets, one per month.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    # UTF-8 continuation bytes, left out when characters are counted.
    string(ASCII 128 continuation_first)
    string(ASCII 191 continuation_last)

    set(debian "")
    set(releases "")
    set(newest "")
    set(trailer "")
    set(number 0)
    # Line by line with string(FIND): a CMake list would split lines at ";" and join them
    # across "[".
    while(NOT text STREQUAL "")
        math(EXPR number "${number} + 1")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()

        if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_2})
            set(day ${CMAKE_MATCH_4})
            math(EXPR month "1${CMAKE_MATCH_3} - 100")
            math(EXPR day_number "1${day} - 100")
            if(month LESS 1 OR month GREATER 12 OR day_number LESS 1 OR day_number GREATER 31)
                message(FATAL_ERROR "${markdown}:${number}: no such date: ${line}")
            endif()
            # The day of the week the Debian signature line states.
            set(y ${year})
            if(month LESS 3)
                math(EXPR y "${y} - 1")
            endif()
            math(EXPR month_index "${month} - 1")
            list(GET month_offsets ${month_index} offset)
            math(EXPR weekday_index
                 "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day_number}) % 7")
            list(GET weekdays ${weekday_index} weekday)
            list(GET months ${month_index} month_name)

            string(APPEND debian "${trailer}${package} (${version}) unstable; urgency=medium\n\n")
            set(trailer "\n -- ${maintainer}  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
            string(APPEND releases
                   "    <release version=\"${version}\" date=\"${year}-${CMAKE_MATCH_3}-${day}\"/>\n")
            if(newest STREQUAL "")
                set(newest ${version})
            endif()
            continue()
        endif()
        # Whatever comes before the first version is the file's own introduction.
        if(newest STREQUAL "" OR line STREQUAL "")
            continue()
        endif()
        if(line MATCHES "^- (.+)$")
            set(out "  * ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([^ ].*)$")
            set(out "    ${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "${markdown}:${number}: neither a version heading, an item "
                                "(\"- \") nor an item's next line (two spaces): ${line}")
        endif()
        string(REGEX REPLACE "[${continuation_first}-${continuation_last}]" "" characters "${out}")
        string(LENGTH "${characters}" width)
        if(width GREATER 80)
            message(FATAL_ERROR "${markdown}:${number}: wider than 76 characters: ${line}")
        endif()
        string(APPEND debian "${out}\n")
    endwhile()
    if(newest STREQUAL "")
        message(FATAL_ERROR "${markdown} names no version (\"## VERSION (YYYY-MM-DD)\")")
    endif()
    string(REGEX REPLACE "\n$" "" trailer "${trailer}")

    set(QUONSTREL_CHANGELOG_VERSION ${newest} PARENT_SCOPE)
    set(QUONSTREL_DEBIAN_CHANGELOG "${debian}${trailer}" PARENT_SCOPE)
    set(QUONSTREL_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
