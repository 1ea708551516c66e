# The optional parts of the build: AXISDRAG_BUILD_TOOLS, _TESTS and _BENCH,
# each AUTO, ON or OFF.

# Sets out to TRUE unless the part is switched off.
function(axisdrag_part_wanted part out)
  string(TOUPPER "${AXISDRAG_BUILD_${part}}" value)
  if(value STREQUAL "OFF" OR value STREQUAL "FALSE" OR value STREQUAL "0" OR value STREQUAL "NO")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# A part whose packages are missing: an error when it was asked for (ON), one
# line saying what it needs otherwise (AUTO).
function(axisdrag_part_missing part needs)
  set(name "${part}")
  string(TOLOWER "${name}" name)
  string(REPLACE "bench" "benchmarks" name "${name}")
  string(TOUPPER "${AXISDRAG_BUILD_${part}}" value)
  if(value STREQUAL "AUTO")
    message(STATUS "axisdrag: ${name} not built: they need ${needs}; install them "
                   "(README.md lists the Debian packages) and reconfigure, or pass -DAXISDRAG_BUILD_${part}=ON to require them")
  else()
    message(FATAL_ERROR "axisdrag: AXISDRAG_BUILD_${part}=${AXISDRAG_BUILD_${part}}, but the "
                        "${name} need ${needs}")
  endif()
endfunction()
