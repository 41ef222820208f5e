# One static library per VHDL unit: <folder>/<stem>.h with <stem>.cpp and <stem>_*.cpp.
# An optional <stem>.cmake next to them adds the unit's links to other units
# (target names are <folder>_<stem>).
function(tarn_units folder)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(h ${headers})
    get_filename_component(stem ${h} NAME_WE)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/${stem}_*.cpp)
    if(srcs)
      set(lib ${folder}_${stem})
      add_library(${lib} STATIC ${srcs})
      target_link_libraries(${lib} PUBLIC tarn_kernel)
      set_property(GLOBAL APPEND PROPERTY TARN_UNIT_LIBS ${lib})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cmake)
        include(${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cmake)
      endif()
    endif()
  endforeach()
endfunction()

# Each test_<name>.cpp is one GoogleTest program linked with tarn_kernel; an optional
# test_<name>.cmake next to it adds links (target name: <area>_test_<name>).
function(tarn_tests area)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(src ${srcs})
    get_filename_component(stem ${src} NAME_WE)
    set(t ${area}_${stem})
    add_executable(${t} ${src})
    target_link_libraries(${t} PRIVATE GTest::gtest GTest::gtest_main tarn_kernel)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cmake)
    endif()
    gtest_discover_tests(${t} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
