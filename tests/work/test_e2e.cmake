# End to end: the program runs the whole design with its cell models from Tcl scripts;
# e2e_reports runs the program on the others and checks the reports it prints.
target_link_libraries(work_test_e2e PRIVATE model_all)
if(TARGET ddr_w_queue)
  foreach(script flow traffic collision startup limits transactions)
    add_test(NAME work_tcl_e2e_${script}
             COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/e2e_${script}.tcl)
  endforeach()
  add_test(NAME work_tcl_e2e_exit
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/e2e_exit.tcl
                   $<TARGET_FILE:ddr_w_queue>)
  add_test(NAME work_tcl_e2e_reports
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/e2e_reports.tcl
                   $<TARGET_FILE:ddr_w_queue>)
endif()
