# libFuzzer targets: every tests/fuzz/fuzz_*.cpp becomes an executable that
# links the game library. Only tests/fuzz/run.sh turns this on, in its own
# clang configure (build/fuzz) whose flags instrument all the code.
option(WORDGAME_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(WORDGAME_FUZZ)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
  foreach(src IN LISTS FUZZ_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE wordgame_game)
  endforeach()
endif()
