# Checks the layers of the sources: a program's folders include the shared
# folders and their own, never another program's; a shared folder includes
# shared folders only. Fails with one line per crossing include.
#
#   cmake -DROOT=<source tree> -P tools/includelayers.cmake
#
# Every folder under src/ must be named in one of the two tables below, so a
# new folder is placed in a layer when it is made. The picture of the layers
# in CONTRIBUTING.md describes the same tables.

# Folders shared by more than one program (src/platform/* included: its
# stand-ins are included by their own folder names, "dialogs/...").
set(shared_folders platform catalogue settings albumdb display commands openwith columnwidths)

# The folders of each program; apps/<program>/ belongs to its program too.
set(program_vadud album viewer exchange workspace)
set(program_pruvex maintenance)
set(program_vadidiz slideshow)
set(program_umtaxo renamer)
set(program_sonavox player)
set(programs vadud pruvex vadidiz umtaxo sonavox)

cmake_policy(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "includelayers: give the source tree as -DROOT=<folder>")
endif()

# The owner of each folder name an include can start with: "shared" or a
# program's name.
set(owners)
foreach(folder IN LISTS shared_folders)
    set(owner_${folder} shared)
endforeach()
file(GLOB standins LIST_DIRECTORIES true RELATIVE "${ROOT}/src/platform" "${ROOT}/src/platform/*")
foreach(standin IN LISTS standins)
    if(IS_DIRECTORY "${ROOT}/src/platform/${standin}")
        set(owner_${standin} shared)
    endif()
endforeach()
foreach(program IN LISTS programs)
    foreach(folder IN LISTS program_${program})
        if(DEFINED owner_${folder})
            message(FATAL_ERROR "includelayers: src/${folder} is named twice in the tables")
        endif()
        set(owner_${folder} ${program})
    endforeach()
endforeach()

set(crossings)

# Looks at every include of the files below <dir> that belong to <owner>.
function(check_folder dir owner)
    file(GLOB_RECURSE sources "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z0-9_]+/")
        file(RELATIVE_PATH name "${ROOT}" "${source}")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "[\"<]([A-Za-z0-9_]+)/([^\">]*)" _ "${line}")
            set(folder "${CMAKE_MATCH_1}")
            set(header "${folder}/${CMAKE_MATCH_2}")
            if(NOT DEFINED owner_${folder})
                continue() # Qt's and the system's headers
            endif()
            set(target_owner "${owner_${folder}}")
            if(target_owner STREQUAL "shared" OR target_owner STREQUAL owner)
                continue()
            endif()
            if(owner STREQUAL "shared")
                set(why "a shared folder includes a folder of ${target_owner}")
            else()
                set(why "a folder of ${owner} includes a folder of ${target_owner}")
            endif()
            list(APPEND crossings "${name} includes \"${header}\": ${why}")
        endforeach()
    endforeach()
    set(crossings "${crossings}" PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${ROOT}/src/${folder}")
        continue()
    endif()
    if(folder STREQUAL "platform")
        check_folder(src/platform shared)
    elseif(NOT DEFINED owner_${folder})
        list(APPEND crossings "src/${folder} belongs to no layer: name it in tools/includelayers.cmake")
    else()
        check_folder(src/${folder} ${owner_${folder}})
    endif()
endforeach()

file(GLOB apps LIST_DIRECTORIES true RELATIVE "${ROOT}/apps" "${ROOT}/apps/*")
foreach(app IN LISTS apps)
    if(NOT IS_DIRECTORY "${ROOT}/apps/${app}")
        continue()
    endif()
    if(app STREQUAL "common")
        check_folder(apps/common shared)
    elseif(app IN_LIST programs)
        check_folder(apps/${app} ${app})
    else()
        list(APPEND crossings "apps/${app} is no program: name it in tools/includelayers.cmake")
    endif()
endforeach()

if(crossings)
    foreach(crossing IN LISTS crossings)
        message(NOTICE "${crossing}")
    endforeach()
    list(LENGTH crossings count)
    message(FATAL_ERROR "includelayers: ${count} include(s) cross the layers (above)")
endif()
message(STATUS "includelayers: no include crosses the layers")
