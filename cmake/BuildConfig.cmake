# Writes buildconfig.h, which carries the TRIVANE_* texts into the code as C strings.

function(trivane_c_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(name APP_ID PROVIDER_NAME PROVIDER_ADDRESS AUTHOR_NAME AUTHOR_ADDRESS COPYRIGHT)
    trivane_c_string(TRIVANE_${name}_C "${TRIVANE_${name}}")
endforeach()

set(TRIVANE_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/buildconfig.h.in"
    "${TRIVANE_GENERATED_DIR}/buildconfig.h" @ONLY)
