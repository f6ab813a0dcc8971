# The damaged-resource and damaged-store cases, built with the address and
# undefined-behaviour sanitizers by tests/asan/run.sh (run by ./test) in its
# own folder. The target compiles only the engine and these tests, so that
# build stays quick; it is not part of the default build, where the same
# tests run in test_engine.
set(ASAN_CASE_SOURCES
  tests/engine/ui/DamagedResourcesTest.cpp
  tests/engine/sdl/SdlCanvasTest.cpp
  tests/engine/io/SqlitePrefStoreTest.cpp
  tests/support/SceneDriver.cpp)

if(WORDGAME_TESTS)
  list(TRANSFORM ASAN_CASE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  add_executable(asan_cases EXCLUDE_FROM_ALL ${ASAN_CASE_SOURCES})
  target_link_libraries(asan_cases PRIVATE wordgame_sdl wordgame_art GTest::gtest_main)
endif()
