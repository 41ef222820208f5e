target_link_libraries(cellib_blkmem_s9_s9_v PUBLIC cellib_vpkg ieee_vital_timing std_textio
                      ieee_std_logic_1164)
