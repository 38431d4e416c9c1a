# The run-time checkers. TALLOMIR_SANITIZE builds everything with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, stopping
# at the first error; TALLOMIR_FUZZ adds libFuzzer's coverage to everything
# and builds the fuzz targets in fuzz/ (clang only).
option(TALLOMIR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALLOMIR_FUZZ "Build the libFuzzer targets (clang), with the sanitizers" OFF)

set(tallomir_sanitizers "")
if(TALLOMIR_SANITIZE OR TALLOMIR_FUZZ)
  set(tallomir_sanitizers "address,undefined")
endif()
if(TALLOMIR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with the fuzz preset.")
  endif()
  string(APPEND tallomir_sanitizers ",fuzzer-no-link")
endif()

if(tallomir_sanitizers)
  add_compile_options(-fsanitize=${tallomir_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${tallomir_sanitizers})
  # Under the sanitizers GCC's flow analysis reports values "maybe used
  # uninitialized" that are not; the plain CI build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # clang 14's function-type check puts data before each function that refers
  # to the function's own section, which a coroutine's split-off parts do not
  # share: the assembler stops ("Cannot represent a difference across
  # sections"). GCC has no such check, so the asan build goes without it too.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
