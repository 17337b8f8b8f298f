# kevra_add_layer(NAME folder-relative-to-src [RECURSE] [DEPS targets...])
#
# One static library per layer, from every .cpp file of its folder (and, with
# RECURSE, of the folders below it, for a layer kept as a folder per variant). Platform code
# lives beside the portable code in files named for what they build on: *_win.cpp and
# *_wininet.cpp for Windows, *_posix.cpp and *_curl.cpp for the other builds; each
# build takes only its own platform's files.
function(kevra_add_layer target)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  kevra_platform_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Drops from the list variable the files that belong to the other platform.
function(kevra_platform_sources list_var)
  set(kept)
  foreach(file IN LISTS ${list_var})
    if(WIN32 AND file MATCHES "_(posix|curl)\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND file MATCHES "_(win|wininet)\\.cpp$")
      continue()
    endif()
    list(APPEND kept "${file}")
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()
