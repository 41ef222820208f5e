target_link_libraries(cellib_blkmem_s9_s36_v PUBLIC $<TARGET_NAME_IF_EXISTS:cellib_vpkg> ieee_vital_timing std_textio
                      ieee_std_logic_1164)
