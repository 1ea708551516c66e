# The optional parts of the build, each chosen by a cache variable
# AXISDRAG_BUILD_<PART> that is AUTO, ON or OFF (in any letter case):
#   AUTO  built where its packages are found; otherwise one line says which
#         are missing and configuring goes on without it;
#   ON    required: configuring fails, naming what is missing;
#   OFF   left out, saying so.
# Any other value is refused. A part declares itself with axisdrag_part,
# then reports what it lacks with axisdrag_part_requires or
# axisdrag_part_missing.

# Declares the part's cache variable with its help text; name is how the
# messages call the part ("the tools").
function(axisdrag_part part name)
  set(AXISDRAG_BUILD_${part} AUTO CACHE STRING "Build ${name}: AUTO, ON or OFF")
  set_property(CACHE AXISDRAG_BUILD_${part} PROPERTY STRINGS AUTO ON OFF)
  set_property(GLOBAL PROPERTY axisdrag_part_name_${part} "${name}")
  string(TOUPPER "${AXISDRAG_BUILD_${part}}" value)
  if(NOT value MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "axisdrag: AXISDRAG_BUILD_${part}=${AXISDRAG_BUILD_${part}} is not "
                        "AUTO, ON or OFF")
  endif()
endfunction()

# Sets out to TRUE unless the part is switched off, which it then says.
function(axisdrag_part_wanted part out)
  get_property(name GLOBAL PROPERTY axisdrag_part_name_${part})
  string(TOUPPER "${AXISDRAG_BUILD_${part}}" value)
  if(value STREQUAL "OFF")
    message(STATUS "axisdrag: ${name} not built: switched off (AXISDRAG_BUILD_${part}=OFF)")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# A part left out for a reason ("they need the tools, ..."): an error
# when the part was required (ON), one line otherwise (AUTO).
function(axisdrag_part_missing part reason)
  get_property(name GLOBAL PROPERTY axisdrag_part_name_${part})
  string(TOUPPER "${AXISDRAG_BUILD_${part}}" value)
  if(value STREQUAL "ON")
    message(FATAL_ERROR "axisdrag: AXISDRAG_BUILD_${part}=ON, but ${reason}")
  else()
    message(STATUS "axisdrag: ${name} not built: ${reason}")
  endif()
endfunction()

# Checks what the part needs: pairs of a description (with its Debian
# package) and the variable that says it was found. Sets out to TRUE when
# all were found; otherwise names the missing ones, as
# axisdrag_part_missing does, and sets out to FALSE.
#   axisdrag_part_requires(TOOLS tools_found
#     "giflib (libgif-dev)" GIF_FOUND "cairo (libcairo2-dev)" CAIRO_FOUND)
function(axisdrag_part_requires part out)
  set(missing "")
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} what)
    list(GET args ${j} found)
    if(NOT ${found})
      list(APPEND missing "${what}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing_text)
    axisdrag_part_missing(${part} "not found: ${missing_text}; install, then configure again")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()
