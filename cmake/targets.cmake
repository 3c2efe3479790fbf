# How the project's libraries, programs and tests are declared.

include(GoogleTest)

# A target that holds one precompiled header for others to reuse.
function(zorvik_pch_holder name)
  set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE Qt6::Widgets)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

if(ZORVIK_PCH)
  set(common_headers
      <algorithm> <array> <functional> <map> <memory> <optional> <set> <unordered_map> <variant> <vector>
      <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDialog> <QDir> <QHash> <QKeyEvent>
      <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QPainter> <QPushButton> <QTreeView> <QVariant>)
  zorvik_pch_holder(zorvik_pch ${common_headers})
  zorvik_pch_holder(zorvik_test_pch ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)
  target_link_libraries(zorvik_test_pch PRIVATE GTest::gmock)
endif()

function(zorvik_use_pch target holder)
  if(ZORVIK_PCH)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# The .cpp files below `folder`, less those below the sub-folders given after it.
function(zorvik_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded IN LISTS ARGN)
    list(FILTER sources EXCLUDE REGEX "/${folder}/${excluded}/")
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# zorvik_library(<name> <folder> [EXCLUDE sub-folder...] [PCH holder] [PUBLIC lib...] [PRIVATE lib...])
#
# A static library of the sources below <folder>. Its headers are included as "<folder>/x.h" through an include
# root that holds only that folder, so a target sees the headers of the libraries it links and no others.
function(zorvik_library name folder)
  cmake_parse_arguments(arg "" "PCH" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

  zorvik_sources(sources ${folder} ${arg_EXCLUDE})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
  if(NOT arg_PCH)
    set(arg_PCH zorvik_pch)
  endif()
  zorvik_use_pch(${name} ${arg_PCH})
endfunction()

# zorvik_program(<name> SOURCES file... LINK lib...)
function(zorvik_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  zorvik_use_pch(${name} zorvik_pch)
endfunction()

# zorvik_test(<name> <folder> [EXCLUDE sub-folder...] LINK lib...)
#
# A test program of the sources below <folder>. CTest runs each test in a process of its own.
function(zorvik_test name folder)
  cmake_parse_arguments(arg "" "" "EXCLUDE;LINK" ${ARGN})
  zorvik_sources(sources ${folder} ${arg_EXCLUDE})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zorvik_test_main zorvik_test_support ${arg_LINK})
  zorvik_use_pch(${name} zorvik_test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()

# zorvik_test_plugin(<name> file...)
#
# A small shared library that stands in for a plug-in; tests install it with TempProgramFolder::InstallPlugin.
function(zorvik_test_plugin name)
  add_library(${name} MODULE ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_BINARY_DIR}/include/zorvik_platform)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/plugins)
  add_dependencies(zorvik_test_main ${name})
endfunction()
