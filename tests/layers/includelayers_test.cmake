# Runs tools/includelayers.cmake on small source trees, one per case, and
# checks that it passes the clean ones and names the crossing include of the
# others.
#
#   cmake -DCHECK=<includelayers.cmake> -DWORK=<scratch folder> -P includelayers_test.cmake

cmake_policy(VERSION 3.25)

# case name | expected: "pass" or the line the check must print | files as
# path=content, separated by "|"
set(cases
    "own and shared folders|pass|src/slideshow/a.cpp=#include \"slideshow/b.h\"\n#include \"display/c.h\"\n#include \"dialogs/d.h\"\n#include <QtCore/QString>\n#include \"bare.h\"|apps/vadidiz/main.cpp=#include \"slideshow/a.h\"|apps/common/x.cpp=#include \"settings/s.h\""
    "two folders of one program|pass|src/workspace/a.h=#include \"viewer/x.h\"|src/viewer/b.cpp=#include \"workspace/a.h\"\n#include \"album/q.h\""
    "program includes another program|src/slideshow/a.cpp includes \"viewer/x.h\": a folder of vadidiz includes a folder of vadud|src/slideshow/a.cpp=#include \"display/ok.h\"\n#include \"viewer/x.h\""
    "angle brackets and spaces|src/renamer/a.h includes \"maintenance/x.h\": a folder of umtaxo includes a folder of pruvex|src/renamer/a.h=  #  include <maintenance/x.h>"
    "shared folder includes a program|src/display/a.cpp includes \"viewer/x.h\": a shared folder includes a folder of vadud|src/display/a.cpp=#include \"viewer/x.h\""
    "stand-in includes a program|src/platform/jet/a.cpp includes \"album/x.h\": a shared folder includes a folder of vadud|src/platform/jet/a.cpp=#include \"album/x.h\""
    "program's main includes another program|apps/vadidiz/main.cpp includes \"viewer/x.h\": a folder of vadidiz includes a folder of vadud|apps/vadidiz/main.cpp=#include \"viewer/x.h\""
    "folder in no layer|src/newthing belongs to no layer|src/newthing/a.cpp=#include \"settings/s.h\""
)

set(failures)
set(number 0)
foreach(case IN LISTS cases)
    math(EXPR number "${number} + 1")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 expected)
    list(SUBLIST parts 2 -1 files)
    set(root "${WORK}/case${number}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/src/platform/dialogs" "${root}/src/platform/jet")
    foreach(entry IN LISTS files)
        string(FIND "${entry}" "=" at)
        string(SUBSTRING "${entry}" 0 ${at} path)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${entry}" ${at} -1 content)
        file(WRITE "${root}/${path}" "${content}\n")
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -P "${CHECK}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(output "${out}${err}")
    if(expected STREQUAL "pass")
        if(NOT result EQUAL 0)
            list(APPEND failures "${name}: failed on a clean tree:\n${output}")
        endif()
    else()
        string(FIND "${output}" "${expected}" found)
        if(result EQUAL 0)
            list(APPEND failures "${name}: passed, should have failed")
        elseif(found EQUAL -1)
            list(APPEND failures "${name}: does not say \"${expected}\":\n${output}")
        endif()
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "includelayers: ${number} cases as expected")
