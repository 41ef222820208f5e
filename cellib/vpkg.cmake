target_link_libraries(cellib_vpkg PUBLIC ieee_vital_primitives ieee_vital_timing std_textio
                      ieee_std_logic_1164)
