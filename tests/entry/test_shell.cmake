# The real program is built with everything else; its tests skip when it is missing.
target_compile_definitions(entry_test_shell PRIVATE
  SHELL_HOST="$<TARGET_FILE:entry_shell_host>" WIDE_HOST="$<TARGET_FILE:entry_wide_host>" DDR_W_QUEUE="$<TARGET_FILE:ddr_w_queue>"
  SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(entry_test_shell entry_shell_host entry_wide_host)
