# Script mode: installs the build in BUILD_DIR under a scratch root, with prefix /usr as the
# package has it, and checks the layout a desktop expects: the program, its launcher, its
# AppStream data (consistent with the launcher, as the AppStream tool sees the tree), and square
# icons of each size named as the launcher's Icon= key says.
set(root ${SCRATCH_DIR}/root)
set(prefix ${root}/usr)
file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Installing failed:\n${output}")
endif()

set(failures "")
macro(require_file path)
    if(NOT EXISTS ${prefix}/${path})
        string(APPEND failures "missing: ${path}\n")
    endif()
endmacro()

require_file(bin/MirboGLScene)
if(EXISTS ${prefix}/bin/MirboGLScene AND NOT IS_DIRECTORY ${prefix}/bin/MirboGLScene)
    file(READ ${prefix}/bin/MirboGLScene magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        string(APPEND failures "bin/MirboGLScene is not an executable\n")
    endif()
endif()
set(desktop_file share/applications/${APP_ID}.desktop)
require_file(${desktop_file})
require_file(share/metainfo/${APP_ID}.metainfo.xml)

set(icon_name "")
if(EXISTS ${prefix}/${desktop_file})
    file(STRINGS ${prefix}/${desktop_file} icon_lines REGEX "^Icon=")
    string(REPLACE "Icon=" "" icon_name "${icon_lines}")
endif()
if(NOT icon_name STREQUAL APP_ID)
    string(APPEND failures "the launcher's icon is '${icon_name}', not '${APP_ID}'\n")
endif()

# A PNG keeps its width and height as 32-bit big-endian numbers at bytes 16 and 20.
foreach(size IN ITEMS 48 64 128 256)
    set(icon share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    require_file(${icon})
    if(EXISTS ${prefix}/${icon})
        file(READ ${prefix}/${icon} header OFFSET 16 LIMIT 8 HEX)
        math(EXPR expected_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${header}" 0 8 width_hex)
        string(SUBSTRING "${header}" 8 8 height_hex)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(NOT width EQUAL size OR NOT height EQUAL size)
            string(APPEND failures "${icon} is ${width} x ${height}, not ${size} x ${size}\n")
        endif()
    endif()
endforeach()

execute_process(COMMAND appstreamcli validate-tree --no-net ${root}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    string(APPEND failures "appstreamcli validate-tree:\n${output}\n")
endif()

file(REMOVE_RECURSE ${SCRATCH_DIR})
if(failures)
    message(FATAL_ERROR "The installed layout is not as a desktop expects:\n${failures}")
endif()
message(STATUS "Installed layout as expected")
