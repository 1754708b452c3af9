# Compiles text files into a C++ source as byte arrays, so that the core library
# carries its reference tables without any resource system.
#
#   koltra_embed_resources(OUTPUT file.cpp NAMES T_A T_B FILES a.txt b.txt)
#
# The generated source defines koltra::detail::EmbeddedResources(), a list of
# {name, bytes} pairs, in the order given.
function(koltra_embed_resources)
  cmake_parse_arguments(ARG "" "OUTPUT" "NAMES;FILES" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ARG_OUTPUT} "-DNAMES=${ARG_NAMES}" "-DFILES=${ARG_FILES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    COMMENT "Embedding reference tables"
    VERBATIM)
endfunction()
