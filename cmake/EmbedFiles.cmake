# Embeds text files (shaders, the form description) into a generated C++ source file.
# Each file becomes `extern const std::string_view <symbol>;` in namespace `embedded`, declared in
# "embedded/embedded_<target>.h",
# where <symbol> is the file name with every non-alphanumeric character replaced by '_'. The header
# is in an include root of its own that only the target's own files see.
function(mirbo_embed_files target)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded)
    set(out_dir ${root}/embedded)
    set(header ${out_dir}/embedded_${target}.h)
    set(source ${out_dir}/embedded_${target}.cpp)
    set(inputs)
    foreach(file IN LISTS ARGN)
        list(APPEND inputs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    string(REPLACE ";" "|" input_list "${inputs}")
    add_custom_command(
        OUTPUT ${header} ${source}
        COMMAND ${CMAKE_COMMAND} -DHEADER=${header} -DSOURCE=${source} -DINPUTS=${input_list}
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
        VERBATIM
        DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
        COMMENT "Embedding files into ${target}")
    target_sources(${target} PRIVATE ${header} ${source})
    target_include_directories(${target} PRIVATE ${root})
endfunction()
