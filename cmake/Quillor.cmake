# Shared compile settings and the helpers that turn each source folder into one library.

# Where the initial world data lives when a program runs from the build tree.
set(QUILLOR_WORLD_DIR "${PROJECT_SOURCE_DIR}/data" CACHE PATH "Folder of the initial world data")

# Warnings and floating point: the same single-precision results on every processor, so no
# fused multiply-adds.
add_library(quillor_options INTERFACE)
# The application's identifier at the advertisement service: a setting of the build (and of the
# settings store, key "adGameId"), not a constant of the code.
set(QUILLOR_AD_GAME_ID "1000001" CACHE STRING "Seven-digit identifier at the advertisement service")
target_compile_definitions(quillor_options INTERFACE QUILLOR_WORLD_DIR="${QUILLOR_WORLD_DIR}"
  QUILLOR_AD_GAME_ID="${QUILLOR_AD_GAME_ID}")
target_compile_options(quillor_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -ffp-contract=off)
if(QUILLOR_WERROR)
  target_compile_options(quillor_options INTERFACE -Werror)
endif()
if(QUILLOR_FUZZ)
  # Every library instrumented for the fuzzer's coverage, with the sanitizers that turn a
  # fault into a crash it can report.
  target_compile_options(quillor_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
    # clang 14 cannot emit its function-type check for the frames of coroutines.
    -fno-sanitize=function)
  target_link_options(quillor_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUILLOR_SANITIZE)
  target_compile_options(quillor_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quillor_options INTERFACE -fsanitize=address,undefined)
endif()


# quillor_library(<folder> [DEPENDS libs...]): every .cpp of src/<folder> becomes the static
# library quillor_<folder>, linked only to the libraries named (all of them below it).
function(quillor_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  set(target quillor_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC quillor_options ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE quillor_options ${ARG_DEPENDS})
  endif()
endfunction()
