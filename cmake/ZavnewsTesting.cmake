include(GoogleTest)

# zavnews_add_gtest(NAME <target> SOURCES <files...> LIBS <libraries...> [LABELS <labels...>])
# One test executable; each of its tests runs in its own temporary home (see tests/support/TestMain.cpp).
# The label "threads" marks the tests that run our own threads: `make test-threads` runs them under
# ThreadSanitizer.
function(zavnews_add_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} zavnews_testsupport zavnews_warnings)
  target_compile_definitions(${ARG_NAME} PRIVATE ZAVNEWS_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  target_compile_options(${ARG_NAME} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  set(properties TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
