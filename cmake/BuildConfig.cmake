# Writes buildconfig.h, which carries the TRIVANE_* texts into the code as C strings.

function(trivane_c_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The sound plugin's place relative to the program's folder, the same in the build tree (where
# every program sits one folder below the top) as installed.
# (A folder of its own below lib/trivane: a plugin needs no ldconfig, which CPack would add
# for a library straight in lib/ or one folder down.)
set(TRIVANE_SOUND_PLUGIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/trivane/plugins")
set(TRIVANE_SOUND_PLUGIN_NAME "libtrivane_sound_multimedia.so")
file(RELATIVE_PATH TRIVANE_SOUND_PLUGIN_DIR "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_PREFIX}/${TRIVANE_SOUND_PLUGIN_INSTALL_DIR}")
set(TRIVANE_SOUND_PLUGIN "${TRIVANE_SOUND_PLUGIN_DIR}/${TRIVANE_SOUND_PLUGIN_NAME}")

foreach(name SOUND_PLUGIN APP_ID PROVIDER_NAME PROVIDER_ADDRESS AUTHOR_NAME AUTHOR_ADDRESS COPYRIGHT)
    trivane_c_string(TRIVANE_${name}_C "${TRIVANE_${name}}")
endforeach()

set(TRIVANE_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/buildconfig.h.in"
    "${TRIVANE_GENERATED_DIR}/buildconfig.h" @ONLY)
