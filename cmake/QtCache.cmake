# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# The folder of a Qt that scripts/qt-cache.sh builds once per machine for another platform:
# qt-<version>-<suffix> in the user's cache, or the folder the environment variable `variable`
# names. Included by cmake/QtWindows.cmake and cmake/QtWeb.cmake.
function(carrefour_qt_cache_prefix out version suffix variable)
    if(DEFINED ENV{${variable}})
        set(prefix "$ENV{${variable}}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
        set(prefix "$ENV{XDG_CACHE_HOME}/carrefour/qt-${version}-${suffix}")
    else()
        set(prefix "$ENV{HOME}/.cache/carrefour/qt-${version}-${suffix}")
    endif()
    set(${out} "${prefix}" PARENT_SCOPE)
endfunction()
