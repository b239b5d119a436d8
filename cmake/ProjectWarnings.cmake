# Warnings are errors in the project's own code; third-party headers come in as system includes.
function(mirbo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 reports false overlaps in std::string concatenation at -O2 and above (its bug
        # 105651, fixed in GCC 13).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
