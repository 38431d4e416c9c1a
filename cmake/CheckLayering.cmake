# Fails when a file includes a header from a layer it must not reach, and
# lists every such include (run with -DSOURCE_DIR=<a tree with src/>).
#
#   the runtime (src/platform) lives in folders, in tiers: a folder may include
#     its own headers and those of lower tiers, never a folder beside or above
#     it, and no source file sits directly in src/platform;
#   foundation may include the runtime and itself, never the game;
#   the game folders never include the app, which composes them;
#   the race never includes a screen: the app wires the screens to it.

# folder=tier, lowest first.
set(platform_folders
  system=0
  core=1
  physics=2 render=2 input=2 audio=2 net=2 services=2
  ui=3 host=3
  ui/layout=4 services/desktop=4 script=4)
set(game_folders data road race yard screens progression services app)

set(problems "")

function(tier_of folder out)
  set(${out} "" PARENT_SCOPE)
  foreach(entry IN LISTS platform_folders)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 tier)
    if(name STREQUAL folder)
      set(${out} ${tier} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The quoted includes of a file, one per list entry.
function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND found "${header}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(sources_under folder out)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.hpp" "${SOURCE_DIR}/src/${folder}/*.cpp")
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

macro(report file message)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  list(APPEND problems "${rel}: ${message}")
endmacro()

# ---- the runtime's folders ---------------------------------------------------

sources_under(platform platform_files)
foreach(file IN LISTS platform_files)
  file(RELATIVE_PATH inside "${SOURCE_DIR}/src/platform" "${file}")
  get_filename_component(folder "${inside}" DIRECTORY)
  tier_of("${folder}" own_tier)
  if(own_tier STREQUAL "")
    report("${file}" "not in one of the runtime's folders (${platform_folders})")
    continue()
  endif()
  includes_of("${file}" headers)
  foreach(header IN LISTS headers)
    if(NOT header MATCHES "^[a-z_]+/")
      continue()
    endif()
    if(NOT header MATCHES "^platform/")
      report("${file}" "includes \"${header}\", above the runtime")
      continue()
    endif()
    string(REGEX REPLACE "^platform/(.*)/[^/]+$" "\\1" header_folder "${header}")
    if(header_folder STREQUAL folder)
      continue()
    endif()
    tier_of("${header_folder}" header_tier)
    if(header_tier STREQUAL "")
      report("${file}" "includes \"${header}\", outside the runtime's folders")
    elseif(NOT header_tier LESS own_tier)
      report("${file}" "includes \"${header}\": ${folder} (tier ${own_tier}) may not reach ${header_folder} (tier ${header_tier})")
    endif()
  endforeach()
endforeach()

# ---- the foundation and the game -----------------------------------------------

function(forbid folder forbidden why)
  sources_under(${folder} files)
  foreach(file IN LISTS files)
    includes_of("${file}" headers)
    foreach(header IN LISTS headers)
      foreach(layer IN LISTS forbidden)
        if(header MATCHES "^${layer}/")
          report("${file}" "includes \"${header}\": ${why}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

forbid(foundation "${game_folders}" "the foundation knows nothing of the game")
foreach(folder IN LISTS game_folders)
  if(NOT folder STREQUAL "app")
    forbid(${folder} "app" "only the app composes the game")
  endif()
endforeach()
forbid(race "screens" "the race reaches screens only through what the app wires")

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "Layering broken in ${count} place(s):\n  ${listed}")
endif()
message(STATUS "Layering holds.")
