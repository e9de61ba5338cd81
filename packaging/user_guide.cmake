# The user guide the program's "Temas de Ayuda" shows: the README's opening and its sections for
# users ("Using it", "Without a window"), written as OUT/user-guide.md, with the documents and
# pictures under docs/ that they link to copied beside it. A link to anything else in the
# repository (a developer's page) keeps its text and loses its target.
#   cmake -DSOURCE=<repository> -DOUT=<folder> -P user_guide.cmake
cmake_minimum_required(VERSION 3.25)

set(sections "Using it" "Without a window")

file(READ "${SOURCE}/README.md" readme)

# The text from the heading "## title" to the next second-level heading.
function(readme_section title result)
    string(FIND "${readme}" "\n## ${title}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "README.md has no section \"## ${title}\" for the user guide")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${readme}" ${start} -1 rest)
    string(LENGTH "## ${title}\n" headingLength)
    string(SUBSTRING "${rest}" ${headingLength} -1 body)
    string(FIND "${body}" "\n## " end)
    if(NOT end EQUAL -1)
        math(EXPR end "${end} + ${headingLength} + 1")
        string(SUBSTRING "${rest}" 0 ${end} rest)
    endif()
    set(${result} "${rest}" PARENT_SCOPE)
endfunction()

string(FIND "${readme}" "\n## " introEnd)
string(SUBSTRING "${readme}" 0 ${introEnd} guide)
string(APPEND guide "\n")
foreach(title IN LISTS sections)
    readme_section("${title}" text)
    string(APPEND guide "\n${text}")
endforeach()

# Each link's target: a page on the web stays, a file under docs/ is shipped, anything else is
# left out with its text kept.
# (Brackets are taken off before the targets become a list, where they would group elements.)
string(REGEX MATCHALL "\\]\\([^)]+\\)" links "${guide}")
string(REGEX REPLACE "\\]\\(([^)#]*)[^)]*\\)" "\\1" targets "${links}")
list(REMOVE_DUPLICATES targets)
set(shipped)
foreach(target IN LISTS targets)
    if(target MATCHES "^https?://" OR target STREQUAL "")
        continue()
    elseif(target MATCHES "^docs/[^/]+$" AND EXISTS "${SOURCE}/${target}")
        list(APPEND shipped "${target}")
    else()
        string(REGEX REPLACE "([.*+?^$()|\\])" "\\\\\\1" pattern "${target}")
        string(REGEX REPLACE "\\[([^]]*)\\]\\(${pattern}(#[^)]*)?\\)" "\\1" guide "${guide}")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/docs")
file(WRITE "${OUT}/user-guide.md" "${guide}")
# The shipped documents' own links stay among them (docs/ links only within docs/).
foreach(target IN LISTS shipped)
    file(COPY "${SOURCE}/${target}" DESTINATION "${OUT}/docs")
endforeach()
