# The text tables: the build checks the data files under texts/ and generates the C++ accessors
# from them (generate_translations.py). A broken data file fails the build with the reasons.
file(GLOB TOVRIK_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/texts/*.json)
set(TOVRIK_TEXTS_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(TOVRIK_TEXTS_GENERATED
  ${TOVRIK_TEXTS_GENERATED_DIR}/tovrik/i18n/translations.h
  ${TOVRIK_TEXTS_GENERATED_DIR}/tovrik/i18n/translations.cpp
  ${TOVRIK_TEXTS_GENERATED_DIR}/tovrik/i18n/translations_data.cpp)

add_custom_command(
  OUTPUT ${TOVRIK_TEXTS_GENERATED}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/generate_translations.py
          --texts ${CMAKE_CURRENT_LIST_DIR}/texts --out ${TOVRIK_TEXTS_GENERATED_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generate_translations.py ${TOVRIK_TEXT_FILES}
  # The generator rewrites only the outputs whose content changed, so a wording change
  # recompiles the data only.
  COMMENT "Checking the texts and generating the text tables"
  VERBATIM)

set_source_files_properties(${TOVRIK_TEXTS_GENERATED} PROPERTIES GENERATED TRUE SKIP_AUTOMOC TRUE)
target_sources(tovrik_domain PRIVATE ${TOVRIK_TEXTS_GENERATED})
target_include_directories(tovrik_domain PUBLIC ${TOVRIK_TEXTS_GENERATED_DIR})
