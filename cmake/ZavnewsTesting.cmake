include(GoogleTest)

# zavnews_add_gtest(NAME <target> SOURCES <files...> LIBS <libraries...> [GUI])
# One test executable; each of its tests runs in its own temporary home (see tests/support/TestMain.cpp).
function(zavnews_add_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} zavnews_testsupport zavnews_warnings)
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;ZAVNEWS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()
