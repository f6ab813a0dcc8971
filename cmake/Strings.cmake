# The interface string tables: each resources/Language/<code>.json is built by
# wordtool into content/Language/<code>.bytes. A source that lacks a key the
# English one has fails the build.
set(WORDGAME_LANGUAGE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/resources/Language)
file(GLOB LANGUAGE_SOURCES CONFIGURE_DEPENDS ${WORDGAME_LANGUAGE_SOURCE_DIR}/*.json)
set(LANGUAGE_TABLES)
foreach(source IN LISTS LANGUAGE_SOURCES)
  get_filename_component(code ${source} NAME_WE)
  set(table ${CMAKE_BINARY_DIR}/content/Language/${code}.bytes)
  add_custom_command(OUTPUT ${table}
    COMMAND wordtool strings build ${source} ${table}
      --like ${WORDGAME_LANGUAGE_SOURCE_DIR}/en.json
    DEPENDS wordtool ${source} ${WORDGAME_LANGUAGE_SOURCE_DIR}/en.json
    COMMENT "String table ${code}"
    VERBATIM)
  list(APPEND LANGUAGE_TABLES ${table})
endforeach()
add_custom_target(string_tables ALL DEPENDS ${LANGUAGE_TABLES})
