target_link_libraries(work_behavioral PUBLIC cellib_shft16ce_v ieee_std_logic_unsigned
                      ieee_std_logic_arith ieee_std_logic_1164)
