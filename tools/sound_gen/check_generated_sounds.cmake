# Runs tallomir-sound-gen twice into fresh folders and checks that it writes
# the 28 sounds of the game's list plus the tyre screech, the same bytes both
# times, under the names the game ships in assets/sounds.
#   cmake -DGENERATOR=... -DOUTPUT=... -DSHIPPED=... -P check_generated_sounds.cmake
set(expected_count 29)

file(REMOVE_RECURSE ${OUTPUT})
foreach(run first second)
  execute_process(COMMAND ${GENERATOR} ${OUTPUT}/${run} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tallomir-sound-gen failed (${result}) on its ${run} run")
  endif()
endforeach()

file(GLOB generated RELATIVE ${OUTPUT}/first ${OUTPUT}/first/*)
list(LENGTH generated count)
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "Wrote ${count} files, expected ${expected_count}: ${generated}")
endif()

foreach(name IN LISTS generated)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/first/${name} ${OUTPUT}/second/${name}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} came out different on the second run")
  endif()
endforeach()

file(GLOB shipped RELATIVE ${SHIPPED} ${SHIPPED}/*.wav)
list(SORT generated)
list(SORT shipped)
if(NOT generated STREQUAL shipped)
  message(FATAL_ERROR "assets/sounds holds ${shipped}, the generator writes ${generated}: regenerate them")
endif()
file(REMOVE_RECURSE ${OUTPUT})
