# cmake -DPROGRAM=<viewer> -DPLUGINS=<plugin|plugin|...> -DRUNTIME=<folder> -P CollectRuntime.cmake
#
# Gathers what the viewer needs to run on a machine without Qt: the Qt plugins it loads
# go to RUNTIME/plugins/<kind>/, and every library that the viewer and those plugins
# need goes to RUNTIME/lib, where the viewer's run path ($ORIGIN/Runtime/lib) finds it.
# The C and C++ runtimes belong to the system and are left to it: a copy of them would
# clash with the system's own loader.

string(REPLACE "|" ";" plugins "${PLUGINS}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${PROGRAM}"
    MODULES ${plugins}
    RESOLVED_DEPENDENCIES_VAR libraries
    UNRESOLVED_DEPENDENCIES_VAR missing
    CONFLICTING_DEPENDENCIES_PREFIX conflict
    POST_EXCLUDE_REGEXES
        "/ld-linux[^/]*$"
        "/lib(c|m|dl|pthread|rt|resolv|util|anl|mvec|nsl|BrokenLocale)\\.so[^/]*$"
        "/libstdc\\+\\+\\.so[^/]*$"
        "/libgcc_s\\.so[^/]*$")
if(missing)
    message(FATAL_ERROR "The viewer needs libraries that cannot be found: ${missing}")
endif()
# A library found both on the system and in the runtime folder (through the viewer's run
# path, from an earlier run) is taken from the system.
foreach(name IN LISTS conflict_FILENAMES)
    set(chosen "")
    foreach(candidate IN LISTS conflict_${name})
        string(FIND "${candidate}" "${RUNTIME}/" inRuntime)
        if(NOT inRuntime EQUAL 0)
            set(chosen "${candidate}")
        endif()
    endforeach()
    if(NOT chosen)
        message(FATAL_ERROR "Cannot tell which ${name} the viewer needs: ${conflict_${name}}")
    endif()
    list(APPEND libraries "${chosen}")
endforeach()

# Copies the file a link leads to under the link's own name, only when it changed.
function(copy_resolved source target)
    file(REAL_PATH "${source}" real)
    file(REAL_PATH "${target}" existing)
    if(real STREQUAL existing)
        return() # already the copy in the runtime folder
    endif()
    file(COPY_FILE "${real}" "${target}" ONLY_IF_DIFFERENT)
endfunction()

file(MAKE_DIRECTORY "${RUNTIME}/lib")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    copy_resolved("${library}" "${RUNTIME}/lib/${name}")
endforeach()
foreach(plugin IN LISTS plugins)
    get_filename_component(folder "${plugin}" DIRECTORY)
    get_filename_component(kind "${folder}" NAME)
    get_filename_component(name "${plugin}" NAME)
    file(MAKE_DIRECTORY "${RUNTIME}/plugins/${kind}")
    copy_resolved("${plugin}" "${RUNTIME}/plugins/${kind}/${name}")
endforeach()
list(LENGTH libraries count)
message(STATUS "Viewer runtime in ${RUNTIME}: ${count} libraries")
