# Script mode: renders the launcher icons, one PNG per size, into the hicolor layout
# OUTPUT_DIR/<N>x<N>/apps/APP_ID.png. RENDER_SCENE is the renderer, VIEW the side of the square
# view in logical pixels, SIZES the sizes separated by '|'.
string(REPLACE "|" ";" SIZES "${SIZES}")
foreach(size IN LISTS SIZES)
    set(dir ${OUTPUT_DIR}/${size}x${size}/apps)
    file(MAKE_DIRECTORY ${dir})
    execute_process(
        COMMAND ${RENDER_SCENE} ${dir}/${APP_ID}.png ${VIEW} ${VIEW} --size ${size}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Rendering the ${size}x${size} icon failed: ${result}")
    endif()
endforeach()
