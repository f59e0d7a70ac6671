# cmake -DPROGRAM=<viewer> -DPLUGINS=<plugin|plugin|...> -DRUNTIME=<folder> -P CollectRuntime.cmake
#
# Gathers what the viewer needs to run on a machine without Qt: the Qt plugins it loads
# go to RUNTIME/plugins/<kind>/, and every library that the viewer and those plugins
# need goes to RUNTIME/lib, where the viewer's run path ($ORIGIN/Runtime/lib) finds it.
# Every library a Debian 12 base system has (debootstrap --variant=minbase) belongs to
# the system and is left to it: the C and C++ runtimes would clash with the system's
# loader, and the others are kept up to date by the system.
#
# The copies are stripped, and each gets a run path of its own (RUNPATH, which the
# system's copies outrank where LD_LIBRARY_PATH asks): a RUNPATH serves only the file
# that carries it, so the libraries find each other through $ORIGIN and the plugins
# through $ORIGIN/../../lib. That needs patchelf.

cmake_minimum_required(VERSION 3.25)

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
        "/libgcc_s\\.so[^/]*$"
        "/lib(z|zstd|lzma|lz4|systemd|udev|gcrypt|gpg-error|cap|cap-ng|md|uuid|pcre2-8|selinux|blkid|mount)\\.so[^/]*$"
        "/lib(acl|attr|audit|bz2|crypt|ffi|gmp|gnutls|hogweed|nettle|idn2|unistring|tasn1|p11-kit)\\.so[^/]*$"
        "/lib(seccomp|sepol|smartcols|tinfo|xxhash|com_err|pam)\\.so[^/]*$")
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

find_program(PATCHELF patchelf REQUIRED)
find_program(STRIP_PROGRAM strip REQUIRED)

# Copies the file a link leads to under the link's own name, stripped and with the run
# path given, when the source is newer than the copy.
function(copy_resolved source target runpath)
    file(REAL_PATH "${source}" real)
    file(REAL_PATH "${target}" existing)
    if(real STREQUAL existing)
        return() # already the copy in the runtime folder
    endif()
    if(EXISTS "${target}" AND NOT "${real}" IS_NEWER_THAN "${target}")
        return()
    endif()
    file(COPY_FILE "${real}" "${target}.part")
    execute_process(COMMAND "${STRIP_PROGRAM}" --strip-unneeded "${target}.part" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${PATCHELF}" --set-rpath "${runpath}" "${target}.part" COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${target}.part" "${target}")
endfunction()

file(MAKE_DIRECTORY "${RUNTIME}/lib")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    copy_resolved("${library}" "${RUNTIME}/lib/${name}" "$ORIGIN")
endforeach()
foreach(plugin IN LISTS plugins)
    get_filename_component(folder "${plugin}" DIRECTORY)
    get_filename_component(kind "${folder}" NAME)
    get_filename_component(name "${plugin}" NAME)
    file(MAKE_DIRECTORY "${RUNTIME}/plugins/${kind}")
    copy_resolved("${plugin}" "${RUNTIME}/plugins/${kind}/${name}" "$ORIGIN/../../lib")
endforeach()
# A library of an earlier run that the viewer no longer needs (one the system has now).
file(GLOB present RELATIVE "${RUNTIME}/lib" "${RUNTIME}/lib/*")
set(needed "")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    list(APPEND needed "${name}")
endforeach()
foreach(name IN LISTS present)
    if(NOT name IN_LIST needed)
        file(REMOVE "${RUNTIME}/lib/${name}")
    endif()
endforeach()
list(LENGTH libraries count)
message(STATUS "Viewer runtime in ${RUNTIME}: ${count} libraries")
