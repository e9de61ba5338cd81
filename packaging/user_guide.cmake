# The user guide the program's "Temas de Ayuda" shows: docs/guia-del-usuario.md, the Spanish
# guide kept beside the README's sections for users, written as OUT/user-guide.md with the
# documents and pictures of docs/ that it links to copied beside it (its links, written from
# docs/, become docs/NAME there). Every link is checked: a page on the web is left as it is; a
# file must be in docs/, and an anchor (#name) must name a heading of the page it leads to, by
# the rule the help window gives its headings (lower case, each run of spaces and punctuation
# one "-"). A dead link stops the build.
#   cmake -DSOURCE=<repository> -DOUT=<folder> -P user_guide.cmake
cmake_minimum_required(VERSION 3.25)

set(guide_source "${SOURCE}/docs/guia-del-usuario.md")
file(READ "${guide_source}" guide)

# The anchors of the headings of a Markdown text.
function(heading_anchors text result)
    string(REGEX MATCHALL "(^|\n)#+ [^\n]+" headings "${text}")
    set(anchors)
    foreach(heading IN LISTS headings)
        string(REGEX REPLACE "^\n?#+ " "" title "${heading}")
        string(TOLOWER "${title}" title)
        string(REGEX REPLACE "[] !\"#$%&'()*+,./:;<=>?@[\\^_`{|}~-]+" "-" anchor "${title}")
        string(REGEX REPLACE "^-+|-+$" "" anchor "${anchor}")
        list(APPEND anchors "${anchor}")
    endforeach()
    set(${result} "${anchors}" PARENT_SCOPE)
endfunction()

function(check_anchor page text anchor)
    heading_anchors("${text}" anchors)
    if(NOT anchor IN_LIST anchors)
        message(FATAL_ERROR "${guide_source}: the link to ${page}#${anchor} names no heading there")
    endif()
endfunction()

# (Brackets are taken off before the targets become a list, where they would group elements.)
string(REGEX MATCHALL "\\]\\([^)]+\\)" links "${guide}")
string(REGEX REPLACE "\\]\\(([^)]*)\\)" "\\1" targets "${links}")
list(REMOVE_DUPLICATES targets)
set(shipped)
foreach(target IN LISTS targets)
    if(target MATCHES "^https?://")
        continue()
    endif()
    string(FIND "${target}" "#" hash)
    if(hash EQUAL -1)
        set(file "${target}")
        set(anchor "")
    else()
        string(SUBSTRING "${target}" 0 ${hash} file)
        math(EXPR hash "${hash} + 1")
        string(SUBSTRING "${target}" ${hash} -1 anchor)
    endif()
    if(file STREQUAL "")
        check_anchor("the guide" "${guide}" "${anchor}")
        continue()
    endif()
    if(file MATCHES "/" OR NOT EXISTS "${SOURCE}/docs/${file}")
        message(FATAL_ERROR "${guide_source}: the link to ${target} leads to no file of docs/")
    endif()
    if(NOT anchor STREQUAL "")
        file(READ "${SOURCE}/docs/${file}" page)
        check_anchor("${file}" "${page}" "${anchor}")
    endif()
    list(APPEND shipped "${file}")
    string(REGEX REPLACE "([.*+?^$()|\\])" "\\\\\\1" pattern "${target}")
    string(REGEX REPLACE "\\]\\(${pattern}\\)" "](docs/${target})" guide "${guide}")
endforeach()
list(REMOVE_DUPLICATES shipped)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/docs")
file(WRITE "${OUT}/user-guide.md" "${guide}")
# The shipped documents' own links stay among them (docs/ links only within docs/).
foreach(file IN LISTS shipped)
    file(COPY "${SOURCE}/docs/${file}" DESTINATION "${OUT}/docs")
endforeach()
