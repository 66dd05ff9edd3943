# Helpers shared by every folder's CMakeLists.txt.

# ordova_sources(<var> <dir>...): every .cpp/.h below the given folders (relative to the caller).
function(ordova_sources var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND found ${part})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# ordova_test_compile_options(<target>): test programs are compiled without optimisation: they run
# in seconds either way, and the optimiser took a third of their compile time. (The owner of their
# precompiled header takes the same options, or the compiler would refuse the header.)
function(ordova_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# ordova_add_test(<name> LABEL <area> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per area; CTest runs it headless under the fixed test time zone.
function(ordova_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ordova_test_support GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM ordova_test_pch)
  ordova_test_compile_options(${name})
  add_test(NAME ${name} COMMAND ${name})
  # The sanitizers make a program several times slower; those with large fixtures need the hour.
  set(timeout 600)
  if(ORDOVA_SANITIZE)
    set(timeout 3600)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS ${T_LABEL}
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Prague;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;ASAN_OPTIONS=detect_leaks=1")
  if(ORDOVA_SANITIZE)
    # Leaks that third-party libraries keep and the program cannot free (see the file).
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan_suppressions.txt")
  endif()
endfunction()

# ordova_refresh_moc(<target> <sources>): AUTOMOC re-runs only when a file it already knew
# changes, so a new header alone would not be moc'ed. When the set of sources changes, dropping
# the moc step's stamp makes it run again.
function(ordova_refresh_moc target sources)
  set(sources_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous_sources "")
  if(EXISTS ${sources_list})
    file(READ ${sources_list} previous_sources)
  endif()
  if(NOT previous_sources STREQUAL "${sources}")
    file(WRITE ${sources_list} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# ordova_pch(<target> [WIDGETS]): precompile the outside headers nearly every file includes
# (see cmake/pch/); WIDGETS adds the GUI and widget headers for targets that draw.
function(ordova_pch target)
  cmake_parse_arguments(P "WIDGETS" "" "" ${ARGN})
  if(P_WIDGETS)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/widgets_pch.h)
  else()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/core_pch.h)
  endif()
endfunction()

# ordova_moc_settings(): for every target with AUTOMOC, after all are declared:
# - its moc output (<target>_autogen/mocs_compilation.cpp) is compiled without the precompiled
#   header. For the many targets without a Q_OBJECT the file is empty, and forcing the header into
#   it cost each of them seconds for nothing; the real moc outputs include what they need.
# - moc runs through moc_project_headers.sh, which hands it only the project's include folders.
function(ordova_moc_settings)
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  set(ORDOVA_MOC ${moc})
  set(wrapper ${CMAKE_BINARY_DIR}/moc_project_headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc_project_headers.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  ordova_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(binary_dir ${target} BINARY_DIR)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# ordova_all_targets(<var>): every target declared so far, in every folder.
function(ordova_all_targets var)
  set(all)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${var} ${all} PARENT_SCOPE)
endfunction()
