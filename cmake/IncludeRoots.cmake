# Include roots that reach one library's headers and nothing else of src/.
#
# mirbo_include_root(<target>) makes a folder of the build tree, include-roots/<target>/, that
# holds one link: to the folder of src/ the calling CMakeLists.txt is in, under the name src/
# gives it (include-roots/mirbo_scene/scene -> src/scene). That folder becomes the target's
# PUBLIC include root, so "scene/Camera.h" names the header as it always has, but only in the
# target and in what links it: a header of a library the target does not link is not there to be
# found, and an include that looks up the layers fails to compile.
#
# With OWN_HEADERS the root links the target's headers one by one instead of its folder, for a
# folder that also holds other libraries (the base files of geometry/ beside its parts, the main
# window's files at the top of src/). Call it after the headers are added to the target.
#
# Links, not copies: a header is edited, and shows in diagnostics, as the one file it is.
function(mirbo_include_root target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_HEADERS" "" "")
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    # Links left by an earlier configuration might reach headers the target no longer has. This
    # removes the links themselves, never what they point to.
    file(REMOVE_RECURSE ${root})
    if(arg_OWN_HEADERS)
        get_target_property(headers ${target} SOURCES)
        list(FILTER headers INCLUDE REGEX "\\.h$")
        # Generated headers are in the build tree, reached through a private root of their own.
        list(FILTER headers EXCLUDE REGEX "^/")
        foreach(header IN LISTS headers)
            cmake_path(APPEND root ${folder} ${header} OUTPUT_VARIABLE link)
            mirbo_create_link(${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link})
        endforeach()
    else()
        mirbo_create_link(${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder})
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

function(mirbo_create_link original link)
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${original} ${link} SYMBOLIC)
endfunction()
