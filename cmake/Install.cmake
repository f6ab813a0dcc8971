# The game finds its data beside its bin/ folder (engine/io/Resources.cpp):
# content/ (level sets and string tables made by the build and
# scripts/content.sh) and resources/ (the hand-made files). In the build tree
# both sit in the build folder, resources/ as a link to the sources so that an
# edit shows without a rebuild; `cmake --install` puts them under
# PREFIX/share/wordgame/ beside PREFIX/bin/wordgame.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources SYMBOLIC)

set(WORDGAME_DATA_DESTINATION share/wordgame)
install(TARGETS wordgame RUNTIME DESTINATION bin)
# The string-table sources are build inputs: the game reads the built tables.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/
  DESTINATION ${WORDGAME_DATA_DESTINATION}/resources
  PATTERN Language EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/Language
  DESTINATION ${WORDGAME_DATA_DESTINATION}/content)
# Generated level sets exist only once scripts/content.sh has run; without
# them the game plays the small sets in resources/.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/Json
  DESTINATION ${WORDGAME_DATA_DESTINATION}/content
  OPTIONAL
  PATTERN .validated EXCLUDE)
