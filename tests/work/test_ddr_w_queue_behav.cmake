target_link_libraries(work_test_ddr_w_queue_behav PRIVATE model_all)

# End-to-end benches: Tcl scripts run by the program.
if(TARGET ddr_w_queue)
  foreach(bench reset hits events readside ddr pointers memtest clock)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/behav_${bench}.tcl)
      add_test(NAME work_tcl_behav_${bench}
               COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/behav_${bench}.tcl)
    endif()
  endforeach()
endif()
