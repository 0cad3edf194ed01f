# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Read by cpack before it makes a package. A Debian package's Depends: is worked out by
# dpkg-shlibdeps, from the libraries the programs link, which it reads with objdump; CPack finds
# the programs among the files with `file`. Where one is missing CPack would warn at most and
# write a package whose Depends: is too short, so the package is refused here instead.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(tools
        "dpkg-shlibdeps|dpkg-dev"
        "objdump|binutils"
        "file|file")
    foreach(entry IN LISTS tools)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 tool)
        list(GET entry 1 package)
        # On the PATH, where the tools that CPack runs are looked for first.
        find_program(found_${tool} ${tool} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
        if(NOT found_${tool})
            message(FATAL_ERROR
                "The Debian package cannot be made: ${tool} is missing, and without it the "
                "package's dependencies cannot be worked out. Install the Debian package "
                "${package} (as root, or: scripts/deps.sh package), then run cpack again.")
        endif()
    endforeach()
endif()
